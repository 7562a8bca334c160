#pragma once
#include "foundation/values/ValueVocabulary.h"

#include <string>

// Why a number that reached an input cannot be used there, the subject naming
// the input (Input "Frequency"): it is no number, it is infinite, or it lies
// outside the input's domain, refused in the words a field uses for that
// domain. Empty when the number can be used.
std::string RefuseInputNumber(const std::string& subject, double number, ValueDomain domain);
