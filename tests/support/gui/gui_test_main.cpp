// Runs GUI tests with a real QApplication (offscreen under CTest).
#include "platform/FakeAudioDevice.h"
#include "shell/gui/workarounds/WindowsShownThroughLateFrames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QtGlobal>

int main(int argc, char** argv)
{
    // GUI tests always run offscreen, also when listed for discovery, on a
    // screen of 1024 x 768 (tests/offscreen-screen.json): the smallest the
    // program's dialogs are made to fit, and the same whatever the toolkit's
    // default.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QB_TEST_SCREEN);
    // Sizes and pixels compared by the tests are the program's own, not those a
    // desktop's scaling, font resolution, theme, style or fonts would give.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                             "QT_QPA_PLATFORMTHEME", "QT_AUTO_SCREEN_SCALE_FACTOR",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY",
                             "QT_STYLE_OVERRIDE"})
        qunsetenv(name);
    // Text, and the widgets sized by it, measure the same on every machine.
    qputenv("FONTCONFIG_FILE", QB_TEST_FONTS);
    for (const char* name : {"FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        qunsetenv(name);
    // As the program starts.
    KeepWindowsShownThroughLateFrames();
    QApplication app(argc, argv);
    // No GUI test reaches a sound card: the main window's player gets a test device.
    SetAudioDeviceFactory([] { return std::make_unique<FakeAudioDevice>(); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
