// GUI tests measure text in the tests' own fonts (tests/fonts.conf), the
// same on every machine, never in those a machine adds or makes its default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

TEST(OwnFonts, DefaultsAndFamiliesAreTheTestsOwn)
{
    EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), "DejaVu Sans");
    EXPECT_EQ(QFontInfo(QFont("serif")).family().toStdString(), "DejaVu Serif");
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    EXPECT_EQ(QFontInfo(fixed).family().toStdString(), "DejaVu Sans Mono");
    QStringList families = QFontDatabase::families();
    families.sort();
    // The installed families of packages.txt, and the generic names Qt adds.
    EXPECT_EQ(families.join(", ").toStdString(),
              "DejaVu Sans, DejaVu Sans Mono, DejaVu Serif, Liberation Mono, Liberation Sans, "
              "Liberation Sans Narrow, Liberation Serif, Monospace, Sans Serif, Serif");
}
