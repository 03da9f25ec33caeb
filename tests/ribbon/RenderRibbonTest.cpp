#include "Colours.h"
#include "RibbonFixture.h"
#include "TestEnvironment.h"

#include "look/Veskaran.h"
#include "ribbon/RenderRibbon.h"
#include "ribbon/RibbonGrid.h"

#include <QApplication>
#include <QDir>

Q_DECLARE_METATYPE(ColourScheme)

namespace {

// The colour at a point given in points.
QColor at(const QImage& image, QPointF point)
{
    return image.pixelColor(int(point.x() * 2), int(point.y() * 2));
}

// London (home) and Paris, on Tuesday 7 January 2025 at 15:00, with a public holiday in France.
QList<Place> twoPlaces()
{
    return {london(), makePlace(QStringLiteral("Paris"), QStringLiteral("PAR"), QStringLiteral("Europe/Paris"))};
}

constexpr qreal firstRow = 40, secondRow = 104;

// A point near the top-left corner of the cell of a column, clear of its label.
QPointF inCell(int column, qreal rowTop)
{
    return {342 + 32 * column + 2.5, rowTop + 6 + 2.5};
}

} // namespace

#define COMPARE_AT(image, point, expected)                                                                             \
    do {                                                                                                               \
        const QPointF p_ = (point);                                                                                    \
        const QColor a_ = at(image, p_), e_ = (expected);                                                              \
        QVERIFY2(                                                                                                      \
            near(a_, e_), describeColours(a_, e_, QStringLiteral("at (%1, %2)").arg(p_.x()).arg(p_.y())).constData()); \
    } while (false)

class RenderRibbonTest : public QObject {
    Q_OBJECT
private slots:
    void schemes_data()
    {
        QTest::addColumn<ColourScheme>("scheme");
        QTest::newRow("dark") << ColourScheme::dark;
        QTest::newRow("light") << ColourScheme::light;
    }

    void pictureProbes_data() { schemes_data(); }
    void pictureProbes()
    {
        QFETCH(ColourScheme, scheme);
        const Palette& p = Palette::of(scheme);
        Ribbon r(twoPlaces());
        r.fixture.writeHolidays(QStringLiteral("FR"), {{QStringLiteral("2025-01-07"), QStringLiteral("Fête"), {}}});
        Store& store = r.make();
        const QImage image = renderRibbon(store, r.ui, scheme, true, true);

        QCOMPARE(image.width(), 2392);
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        const qreal height = image.height() / 2.0;

        // One cell of each phase, over the opaque tint.
        QVERIFY(store.fairestCol() != 3 && store.fairestCol() != 20);
        COMPARE_AT(image, inCell(3, firstRow), over(p.asleep, p.tint));
        COMPARE_AT(image, inCell(10, firstRow), over(p.work, p.tint));
        COMPARE_AT(image, inCell(20, firstRow), over(p.awake, p.tint));
        COMPARE_AT(image, inCell(12, secondRow), over(p.off, p.tint)); // 13:00 in Paris, on its holiday
        COMPARE_AT(image, QPointF(342 + 32 * 10 + 31, 60), p.tint); // the gap between two cells

        // The brand stripe across the bottom.
        for (int i = 0; i < 5; ++i)
            COMPARE_AT(image, QPointF(1196 / 5.0 * (i + 0.5), height - 3), Veskaran::ribbon[size_t(i)]);

        // Rounded corners, top and bottom, cut to nothing.
        for (const QPointF corner :
            {QPointF(1, 1), QPointF(1195, 1), QPointF(1, height - 1), QPointF(1195, height - 1)})
            QCOMPARE(at(image, corner).alpha(), 0);
        COMPARE_AT(image, QPointF(598, height / 2 - 40), p.tint);

        // The now line hangs below the last row, and nothing cuts it.
        const qreal rowsEnd = secondRow + 56;
        const qreal nowX = 342 + 15 * 32;
        COMPARE_AT(image, QPointF(nowX, rowsEnd + 5), p.now);
        COMPARE_AT(image, QPointF(nowX, 36), p.now);

        // The strip fades at its ends; the panel under it stays as it was.
        for (const qreal x : {282.5, 290.0, 300.0, 320.0, 1160.0, 1167.5}) {
            QCOMPARE(at(image, QPointF(x, firstRow + 10)).alpha(), 255);
            QCOMPARE(at(image, QPointF(x, secondRow + 40)).alpha(), 255);
        }
        COMPARE_AT(image, QPointF(282.5, firstRow + 8.5), p.tint);
        COMPARE_AT(image, QPointF(1167.5, firstRow + 8.5), p.tint);
    }

    // Havana at 12:00 on Sunday 3 November 2024, a day with two midnights: the strip starts at the first
    // (00:00 CDT), so column 1 is the second midnight (00:00 CST) and column 6 is 05:00 CST.
    void twoMidnightsInHavana_data() { schemes_data(); }
    void twoMidnightsInHavana()
    {
        QFETCH(ColourScheme, scheme);
        const Palette& p = Palette::of(scheme);
        Ribbon r({makePlace(QStringLiteral("Havana"), QStringLiteral("HAV"), QStringLiteral("America/Havana"), true)},
            utc(2024, 11, 3, 17), QStringLiteral("America/Havana"));
        Store& store = r.make();
        QCOMPARE(store.instant(6), utc(2024, 11, 3, 10));
        QCOMPARE(store.fairestCol(), 9); // 08:00 CST, the start of the working hours
        const QImage image = renderRibbon(store, r.ui, scheme, true, true);
        QVERIFY(image.save(QStringLiteral(PICTURES_DIR "/ribbon-havana-%1.png")
                               .arg(scheme == ColourScheme::dark ? QStringLiteral("dark") : QStringLiteral("light"))));

        // 05:00 to 06:00 CST, judged at 05:30: asleep; the next cell, 06:00 CST, is awake.
        COMPARE_AT(image, inCell(0, firstRow), over(p.asleep, p.tint));
        COMPARE_AT(image, inCell(6, firstRow), over(p.asleep, p.tint));
        COMPARE_AT(image, inCell(7, firstRow), over(p.awake, p.tint));
        // 08:00 CST, in working hours on a Sunday, which is not a working day in Cuba: awake.
        COMPARE_AT(image, inCell(9, firstRow), over(p.awake, p.tint));

        // The fairest outline's edges run down the gaps either side of column 9, and no others.
        COMPARE_AT(image, QPointF(342 + 32 * 9 - 1, firstRow + 30), over(p.fair, p.tint));
        COMPARE_AT(image, QPointF(342 + 32 * 10 - 1, firstRow + 30), over(p.fair, p.tint));
        COMPARE_AT(image, QPointF(342 + 32 * 8 - 1, firstRow + 30), p.tint);
        COMPARE_AT(image, QPointF(342 + 32 * 11 - 1, firstRow + 30), p.tint);
    }

    void onScreenFormHasSquareTopCorners()
    {
        Ribbon r(twoPlaces());
        const QImage image = renderRibbon(r.make(), r.ui, ColourScheme::dark, false, true);
        QCOMPARE(at(image, QPointF(0.5, 0.5)).alpha(), 255);
        QCOMPARE(at(image, QPointF(1, image.height() / 2.0 - 1)).alpha(), 0);
    }

    void blockOverTheRows_data() { schemes_data(); }
    void blockOverTheRows()
    {
        QFETCH(ColourScheme, scheme);
        const Palette& p = Palette::of(scheme);
        Ribbon r(twoPlaces());
        Store& store = r.make();
        store.propose(3); // an asleep hour in both
        const QImage image = renderRibbon(store, r.ui, scheme, true, false);
        const QColor inside = over(withOpacity(p.selected, 0.3), over(p.asleep, p.tint));
        COMPARE_AT(image, QPointF(342 + 32 * 3 + 15, firstRow + 8.5), inside);
        // Its 2-point border runs down the left edge in the gap before the cell, over the box's own fill.
        COMPARE_AT(image, QPointF(342 + 32 * 3 - 1, firstRow + 30),
            over(p.selected, over(withOpacity(p.selected, 0.3), p.tint)));
    }

    // The pictures a person looks at: the ribbon on screen, with a proposal, a folded row, a holiday and an update.
    void writePictures_data() { schemes_data(); }
    void writePictures()
    {
        QFETCH(ColourScheme, scheme);
        const QString name = scheme == ColourScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const bool proposed : {true, false}) {
            Ribbon r(sixPlaces(), utc(2025, 1, 7, 15, 20));
            r.fixture.writeHolidays(QStringLiteral("IN"),
                {{QStringLiteral("2025-01-07"), QStringLiteral("Guru Gobind Singh Jayanti"), {}}});
            Store& store = r.make();
            r.ui.setUpdateReady(QStringLiteral("1.4"));
            if (proposed) {
                store.place(utc(2025, 1, 7, 14, 30));
                store.toggleHidden(store.rows()[3]);
            } else {
                store.setHoverCol(6);
            }
            const QImage image = renderRibbon(store, r.ui, scheme, false, true);
            QCOMPARE(image.width(), 2392);
            const QString file = QStringLiteral(PICTURES_DIR "/ribbon-%1%2.png")
                                     .arg(proposed ? QString() : QStringLiteral("fairest-"), name);
            QVERIFY2(image.save(file), qPrintable(file));
        }
    }
};

TAVIMORE_TEST_MAIN(QApplication, RenderRibbonTest)
#include "RenderRibbonTest.moc"
