# Fails when a widget's paintEvent does not start with a TPaintScope: a
# message its drawing meets must wait for the paint's end, never open a box
# inside it.
set(bad "")
foreach(dir platform foundation wave shell factory music)
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.h)
  foreach(f ${files})
    file(READ ${f} text)
    # Semicolons would split the matches: a list's separator.
    string(REPLACE ";" "," text "${text}")
    # A definition, its opening brace and the line after it.
    string(REGEX MATCHALL "paintEvent\\(QPaintEvent\\*[^)]*\\)[^,{]*{[^\n]*\n[^\n]*" paints "${text}")
    foreach(paint ${paints})
      if(NOT paint MATCHES "TPaintScope")
        list(APPEND bad "${f}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "paintEvent without a TPaintScope first:\n${bad}")
endif()
