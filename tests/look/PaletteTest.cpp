/*
 * Checks the dark and light palettes colour by colour, then how a scheme is chosen and handed to
 * widgets. One table holds the expected values, and each of its rows becomes two tests, one for
 * each palette. These compare 8-bit values; a second set compares whole QColor values with the
 * brand colours they derive from, which is stricter. The last test applies a scheme to a window
 * and reads it back from a widget two levels below.
 */
#include "TestEnvironment.h"

#include "look/Palette.h"
#include "look/Veskaran.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

namespace {
using Field = QColor Palette::*;

// Alpha as the colour's 8-bit value of the opacity written in the table.
int alphaOf(double opacity)
{
    // Rounds to nearest: 0.92 * 255 = 234.6 gives 235, where plain truncation would give 234.
    return int(std::lround(opacity * 255));
}

// What one palette member should be in both schemes. The member pointer lets a single row read the
// same field from either palette; the colours are written without alpha, which stands beside them
// as an opacity.
struct Expected {
    const char* name;
    Field field;
    QRgb dark;
    double darkOpacity;
    QRgb light;
    double lightOpacity;
};

// A colour added to Palette is tested only once it has a row here. Tint has opacity 1 in both
// schemes, because its see-through share is a separate field.
const Expected table[] = {
    {"tint", &Palette::tint, 0x081E32, 1, 0xF5F8FB, 1},
    {"text", &Palette::text, 0xFFFFFF, 1, 0x182B49, 1},
    {"mist", &Palette::mist, 0xC3D0DC, 1, 0x5A6270, 1},
    {"work", &Palette::work, 0x0094B3, 0.62, 0x007C97, 1},
    {"workText", &Palette::workText, 0xFFFFFF, 1, 0xFFFFFF, 1},
    {"awake", &Palette::awake, 0xFFFFFF, 0.13, 0x004165, 0.08},
    {"awakeText", &Palette::awakeText, 0xFFFFFF, 1, 0x182B49, 1},
    {"asleep", &Palette::asleep, 0xFFFFFF, 0.04, 0x004165, 0.03},
    {"asleepText", &Palette::asleepText, 0x8EA2B5, 1, 0x8A93A3, 1},
    {"selected", &Palette::selected, 0xAA272F, 0.92, 0xAA272F, 1},
    {"off", &Palette::off, 0xFF6D22, 0.24, 0xFF6D22, 0.16},
    {"offText", &Palette::offText, 0xFFC9A8, 1, 0xB4471A, 1},
    {"now", &Palette::now, 0xFF6D22, 1, 0xFF6D22, 1},
    {"fair", &Palette::fair, 0x3EC5E4, 1, 0x0094B3, 1},
    {"homeTime", &Palette::homeTime, 0xFF6D22, 1, 0xD9531E, 1},
    {"proposed", &Palette::proposed, 0xF0707A, 1, 0xAA272F, 1},
    {"border", &Palette::border, 0xFFFFFF, 0.2, 0x004165, 0.14},
    {"chip", &Palette::chip, 0xFFFFFF, 0.1, 0x004165, 0.05},
    {"chipBorder", &Palette::chipBorder, 0xFFFFFF, 0.18, 0x004165, 0.12},
    {"button", &Palette::button, 0x0094B3, 0.7, 0x007C97, 1},
};
} // namespace

class PaletteTest : public QObject {
    Q_OBJECT
private slots:
    void colours_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QRgb>("rgb");
        QTest::addColumn<int>("alpha");
        for (const Expected& row : table) {
            // The member access binds tighter than <<, so the colour is picked first and then
            // streamed into the row.
            QTest::addRow("dark %s", row.name) << Palette::dark().*row.field << row.dark << alphaOf(row.darkOpacity);
            QTest::addRow("light %s", row.name)
                << Palette::light().*row.field << row.light << alphaOf(row.lightOpacity);
        }
    }
    void colours()
    {
        QFETCH(QColor, colour);
        QFETCH(QRgb, rgb);
        QFETCH(int, alpha);
        // QColor::rgb() fills the top byte with 0xFF. The mask drops it, so 0xFFAA272F equals the
        // table's 0xAA272F; alpha is compared on its own below.
        QCOMPARE(colour.rgb() & RGB_MASK, rgb);
        QCOMPARE(colour.alpha(), alpha);
    }

    void tintOpacityAndMaterial()
    {
        // The tint's own alpha stays at 1, so whoever paints it see-through has to apply this
        // opacity as well.
        QCOMPARE(Palette::dark().tintOpacity, 0.74);
        QCOMPARE(Palette::light().tintOpacity, 0.72);
        QCOMPARE(Palette::dark().material, Material::hudWindow);
        QCOMPARE(Palette::light().material, Material::popover);
    }

    // Built from the brand colours themselves, so they match them to the last bit, not to a rounded literal.
    void derivedColoursComeFromTheBrand_data()
    {
        // Unlike the table, these rows tie a palette entry to its brand colour: if the brand
        // colour changes, the entry has to follow.
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("dark work is teal at 0.62") << Palette::dark().work << withOpacity(Veskaran::teal, 0.62);
        QTest::newRow("dark selected is red at 0.92") << Palette::dark().selected << withOpacity(Veskaran::red, 0.92);
        QTest::newRow("dark off is orange at 0.24") << Palette::dark().off << withOpacity(Veskaran::orange, 0.24);
        QTest::newRow("dark button is teal at 0.7") << Palette::dark().button << withOpacity(Veskaran::teal, 0.7);
        QTest::newRow("dark now is orange") << Palette::dark().now << Veskaran::orange;
        QTest::newRow("light selected is red") << Palette::light().selected << Veskaran::red;
        QTest::newRow("light proposed is red") << Palette::light().proposed << Veskaran::red;
        QTest::newRow("light fair is teal") << Palette::light().fair << Veskaran::teal;
        QTest::newRow("light border is navy at 0.14") << Palette::light().border << withOpacity(Veskaran::navy, 0.14);
        QTest::newRow("light awake is navy at 0.08") << Palette::light().awake << withOpacity(Veskaran::navy, 0.08);
    }
    void derivedColoursComeFromTheBrand()
    {
        QFETCH(QColor, colour);
        QFETCH(QColor, expected);
        // QColor keeps 16 bits a channel, and equality compares them all. An opacity of 0.62 is
        // about 40632 there, while one rounded to 158 of 255 first would be 40606: equal in the
        // table's test, different here.
        QCOMPARE(colour, expected);
    }

    void darkTintIsTheHexColour()
    {
        QCOMPARE(Palette::dark().tint, Color::hex(0x081E32));
        // The top byte is ignored, so 0xAB does not become an alpha.
        QCOMPARE(Palette::dark().tint, Color::hex(0xAB081E32));
        QCOMPARE(Palette::light().tint, Color::hex(0xF5F8FB));
    }

    void ofPicksByScheme()
    {
        // Compares addresses: of() must hand out the shared palette itself, not an equal copy.
        QCOMPARE(&Palette::of(ColourScheme::dark), &Palette::dark());
        QCOMPARE(&Palette::of(ColourScheme::light), &Palette::light());
        // A value that names no scheme falls back to light.
        QVERIFY(Palette::of(ColourScheme(7)) == Palette::light());
        // Shows that equality can fail, without which the line above would prove little.
        QVERIFY(!(Palette::dark() == Palette::light()));
    }

    void schemeTravelsDownTheWidgetTree()
    {
        QWidget window;
        auto* child = new QWidget(&window);
        auto* grandchild = new QWidget(child);
        // With no scheme applied anywhere above it, a widget counts as light.
        QCOMPARE(colourScheme(grandchild), ColourScheme::light);

        // Applied to the window alone, after the children were made, so widgets already in the
        // tree have to pick it up.
        applyColourScheme(&window, ColourScheme::dark);
        QCOMPARE(colourScheme(&window), ColourScheme::dark);
        QCOMPARE(colourScheme(grandchild), ColourScheme::dark);
        // The scheme also reaches the Qt palette, so widgets that draw with standard roles get the
        // right text colours.
        QCOMPARE(grandchild->palette().color(QPalette::WindowText), Palette::dark().text);
        QCOMPARE(grandchild->palette().color(QPalette::PlaceholderText), Palette::dark().mist);

        applyColourScheme(&window, ColourScheme::light);
        // Light is also the default, so this alone could pass if the scheme were merely cleared;
        // the text colour below shows that the palette was switched too.
        QCOMPARE(colourScheme(grandchild), ColourScheme::light);
        QCOMPARE(grandchild->palette().color(QPalette::WindowText), Palette::light().text);
    }
};

// Widgets need a full QApplication; a core application would not do here.
TAVIMORE_TEST_MAIN(QApplication, PaletteTest)
#include "PaletteTest.moc"
