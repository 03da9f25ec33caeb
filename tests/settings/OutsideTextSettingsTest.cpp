#include "SettingsFixture.h"
#include "TestEnvironment.h"

#include "places/OutsideText.h"

#include <QLabel>

namespace {

const QString cairo = QStringLiteral("القاهرة");
// A name pasted from somewhere with a line separator in it.
const QString split = QStringLiteral("Tel\u2028Aviv");

bool oneLineOnly(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
    });
}

// London at home, then Cairo under its own name, then a name holding a line separator.
QList<Place> places()
{
    QList<Place> out = SettingsFixture::sixPlaces();
    out[1] = makePlace(cairo, QStringLiteral("CAI"), QStringLiteral("Africa/Cairo"));
    out[2] = makePlace(split, QStringLiteral("TLV"), QStringLiteral("Asia/Jerusalem"));
    return out;
}

} // namespace

// Names from the user, the holiday feed and the geocoder, drawn inside the settings view's own lines.
class OutsideTextSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void weekEditorTexts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("an Arabic name is isolated") << 1 << cairo;
        QTest::newRow("a line separator becomes a space") << 2 << split;
    }
    void weekEditorTexts()
    {
        QFETCH(int, index);
        QFETCH(QString, label);
        SettingsFixture f(4, places());
        f.open({}, index);
        const QString title = f.find<QLabel>(QStringLiteral("weekTitle"))->text();
        QCOMPARE(title, embedded(label) + QStringLiteral(" \u2014 working week"));
        QVERIFY(oneLineOnly(title));
        // The Arabic name stands first, so unisolated it would turn the whole line right to left.
        QVERIFY(title.startsWith(QChar(0x2068)) || !title.contains(cairo));
        const QString note = f.find<QLabel>(QStringLiteral("noDaysOff"))->text();
        QVERIFY(note.contains(embedded(label)));
        QVERIFY(oneLineOnly(note));
        // What is stored stays as it was written.
        QCOMPARE(f.store().config().places.at(index).label, label);
    }

    void holidayNames()
    {
        const QString eid = QStringLiteral("عيد الميلاد");
        SettingsFixture f(4, places(), [&](StoreFixture& store) {
            store.writeHolidays(QStringLiteral("EG"),
                {{"2025-01-07", eid, ""}, {"2025-01-25", QStringLiteral("Revolution\u2028Day"), ""}});
        });
        f.open({}, 1);
        const QString status = f.find<QLabel>(QStringLiteral("status"))->text();
        QVERIFY2(status.contains(embedded(eid) + QStringLiteral(" Tue 7 Jan")), qPrintable(status));
        QVERIFY(status.contains(QStringLiteral("Revolution Day Sat 25 Jan")));
        QVERIFY(oneLineOnly(status));
        // The cache keeps the feed's names.
        const auto days = f.store().holidays().days().value(QStringLiteral("EG"));
        QCOMPARE(days.value(QStringLiteral("2025-01-25")).name, QStringLiteral("Revolution\u2028Day"));
    }

    void nameFieldsEditTheStoredName()
    {
        // The field shows and edits what is stored; only still texts are made ready for one line.
        SettingsFixture f(4, places());
        f.open();
        for (int i : {1, 2})
            QCOMPARE(f.inRow<QLineEdit>(i, QStringLiteral("name"))->text(), f.store().config().places.at(i).label);
    }

    void geocoderResults()
    {
        SettingsFixture f(2, places());
        SettingsView& view = f.open();
        view.setQuery(QStringLiteral("Qxqzv"));
        view.lookUp();
        QCOMPARE(f.cities.pending(), 1);
        const City found{cairo + QStringLiteral("\u2028x"), QStringLiteral("مصر"), QStringLiteral("Africa/Cairo"),
            QStringLiteral("CAI"), {}};
        f.cities.answer(0, {found});
        QCOMPARE(view.matches(), QList<City>{found});
        auto* name = f.find<TextLine>(QStringLiteral("name"));
        QVERIFY(name);
        QCOMPARE(name->text(), embedded(found.name));
        QVERIFY(oneLineOnly(name->text()));
        const QString description = f.find<TextLine>(QStringLiteral("description"))->text();
        QVERIFY2(description.startsWith(embedded(found.country) + QStringLiteral(" \u00B7 ")), qPrintable(description));
        // Added, the place keeps the geocoder's own name.
        f.click(f.find<PlainButton>(QStringLiteral("result")));
        QCOMPARE(f.store().config().places.last().label, found.name);
    }
};

TAVIMORE_TEST_MAIN(QApplication, OutsideTextSettingsTest)
#include "OutsideTextSettingsTest.moc"
