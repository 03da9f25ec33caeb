/*
 * Looks cities up in the installed GeoNames data and compares names, zones and countries with what
 * a user should see. Some tests go through Cities::lookUp(), which works on top of the geocoder,
 * and others call the geocoder directly to see its unprocessed placemarks. The language comes from
 * the process's environment, so it is set before the first test and put back after each one.
 * Further tests give the geocoder a catalogue folder of their own, to separate names found in
 * catalogues from names the library holds itself.
 */
#include "TestEnvironment.h"

#include "places/Cities.h"
#include "platform/GeoNamesGeocoder.h"

#include <clocale>

// What the library's data really answers, through the look-up that fills its gaps.
class GeoNamesGeocoderTest : public QObject {
    Q_OBJECT

    // The first city the look-up gives for text, or none when name is empty.
    static void expectFirst(const QString& text, const QString& name, const QString& zone, const QString& country)
    {
        GeoNamesGeocoder geocoder;
        const QList<City> cities = Cities::lookUp(text, geocoder);
        // Comparing emptiness first means first() is reached only with a city in the list. A
        // failed QCOMPARE returns from this helper alone, not from the test that called it, so
        // both callers make this call their last step.
        QCOMPARE(cities.isEmpty(), name.isEmpty());
        if (cities.isEmpty())
            return;
        QCOMPARE(cities.first().name, name);
        QCOMPARE(cities.first().zone, zone);
        QCOMPARE(cities.first().country, country);
    }

private slots:
    void initTestCase()
    {
        // Names come in the user's language; pinned here to the untranslated ones.
        qputenv("LC_ALL", "C.UTF-8");
        // LANGUAGE outranks LC_ALL when gettext picks a translation, so a value left over from the
        // user's session would change the names expected here.
        qunsetenv("LANGUAGE");
        // Changing the environment does not change the locale of a running process; setlocale()
        // with an empty name makes it read the variables again.
        std::setlocale(LC_ALL, "");
    }

    // Qt calls this after every test row, which undoes the language that namesInEveryLanguage()
    // sets. Without it, the German of its last row would carry over into the tests that follow.
    void cleanup() { initTestCase(); }

    void firstResult_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("country");

        QTest::newRow("a beginning finds the biggest city first") << "bang"
                                                                  << "Bangkok"
                                                                  << "Asia/Bangkok"
                                                                  << "Thailand";
        QTest::newRow("accented") << "São Paulo"
                                  << "São Paulo"
                                  << "America/Sao_Paulo"
                                  << "Brazil";
        QTest::newRow("without the accents") << "sao paulo"
                                             << "São Paulo"
                                             << "America/Sao_Paulo"
                                             << "Brazil";
        QTest::newRow("the data's ASCII name, through the second query") << "Zürich"
                                                                         << "Zurich"
                                                                         << "Europe/Zurich"
                                                                         << "Switzerland";
        // The geocoder itself reports Europe/Kiev for this city, as placemarksAreTheLibrarysOwn()
        // checks; the look-up on top of it gives the current name.
        QTest::newRow("the data's old zone name followed") << "Kyiv"
                                                           << "Kyiv"
                                                           << "Europe/Kyiv"
                                                           << "Ukraine";
        QTest::newRow("city, country") << "paris, france"
                                       << "Paris"
                                       << "Europe/Paris"
                                       << "France";
        QTest::newRow("nothing") << "xyzzy"
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
    }

    void firstResult()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, zone);
        QFETCH(QString, country);
        expectFirst(text, name, zone, country);
    }

    // A city's name in any language the library knows finds it, whatever the user's language; the name
    // shown is the user's.
    void namesInEveryLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("country");

        // One search, to be run under each language. The field what only labels the row; an empty
        // name means that no city should be found.
        struct Row {
            const char* what;
            const char* text;
            const char* name;
            const char* zone;
            const char* country;
        };
        const Row rows[] = {
            {"German", "München", "Munich", "Europe/Berlin", "Germany"},
            {"German without the accent", "Munchen", "Munich", "Europe/Berlin", "Germany"},
            {"German, a beginning", "münch", "Munich", "Europe/Berlin", "Germany"},
            {"German", "Köln", "Cologne", "Europe/Berlin", "Germany"},
            {"Czech", "Praha", "Prague", "Europe/Prague", "Czechia"},
            {"Russian", "Москва", "Moscow", "Europe/Moscow", "Russia"},
            {"Chinese", "北京", "Beijing", "Asia/Shanghai", "China"},
            {"English", "Munich", "Munich", "Europe/Berlin", "Germany"},
            {"nonsense", "xyzzy", "", "", ""},
        };
        // "" is the C locale; gettext takes LANGUAGE over any locale but C, so en_GB needs no
        // installed locale of that name.
        for (const char* language : {"", "en_GB"}) {
            for (const Row& row : rows) {
                // The nine searches under two languages give 18 rows. The searched text is part of
                // the label because what repeats: "German München under C" and "German Köln under
                // C" stay distinct.
                QTest::addRow("%s %s under %s", row.what, row.text, *language ? language : "C")
                    << QByteArray(language) << QString::fromUtf8(row.text) << QString::fromUtf8(row.name) << row.zone
                    << row.country;
            }
        }
        // Here the search text is English and the language German, the reverse of the rows above.
        // The city's name is translated, while the country is still expected as Russia.
        QTest::newRow("the name shown in the user's language") << QByteArray("de") << "Moscow"
                                                               << "Moskau"
                                                               << "Europe/Moscow"
                                                               << "Russia";
    }

    void namesInEveryLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, zone);
        QFETCH(QString, country);
        // LANGUAGE needs no clearing in this branch, because initTestCase() and cleanup() have
        // already unset it before the row starts.
        if (language.isEmpty()) {
            qputenv("LC_ALL", "C");
        } else {
            qputenv("LC_ALL", "C.UTF-8");
            qputenv("LANGUAGE", language);
        }
        // This has to come after the variables are set and before the look-up, or the names would
        // still follow the previous locale.
        std::setlocale(LC_ALL, "");

        expectFirst(text, name, zone, country);
    }

    // Only the catalogues of the folder given are read, and a damaged one is left out without harm to
    // the rest.
    void catalogueFolder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("zone");

        QTest::newRow("a little-endian catalogue") << "Testhausen"
                                                   << "Europe/Berlin";
        QTest::newRow("a big-endian catalogue") << "Probestadt"
                                                << "Europe/Berlin";
        QTest::newRow("a catalogue cut short is left out") << "Kaputtburg"
                                                           << "";
        QTest::newRow("a string's offset past the end is left out") << "Fehlerdorf"
                                                                    << "";
        QTest::newRow("a catalogue in another encoding is left out") << "Latinstadt"
                                                                     << "";
        // The same search succeeds in namesInEveryLanguage(), where the geocoder is built without
        // a folder, so finding nothing here shows that the given folder replaces the default one.
        QTest::newRow("the library's catalogues are not read") << "München"
                                                               << "";
        QTest::newRow("the library's own names still are") << "Munich"
                                                           << "Europe/Berlin";
    }

    void catalogueFolder()
    {
        QFETCH(QString, text);
        QFETCH(QString, zone);
        GeoNamesGeocoder geocoder(QStringLiteral(TESTS_DIR "/platform/data/catalogues"));
        const QList<Placemark> found = geocoder.geocode(text);
        // An empty zone in the table stands for no result at all, so the zone is compared only
        // when something was found.
        QCOMPARE(found.isEmpty(), zone.isEmpty());
        if (!found.isEmpty())
            QCOMPARE(found.first().timeZone, zone);
    }

    void aMissingFolderLeavesTheLibrarysNames()
    {
        GeoNamesGeocoder geocoder(QStringLiteral(TESTS_DIR "/platform/data/no-such-folder"));
        QVERIFY(geocoder.geocode("München").isEmpty());
        // For an empty list value(0) gives a default Placemark, so a failed look-up shows up as a
        // zone mismatch instead of an access past the end.
        QCOMPARE(geocoder.geocode("Munich").value(0).timeZone, QString("Europe/Berlin"));
    }

    void placemarksAreTheLibrarysOwn()
    {
        GeoNamesGeocoder geocoder;
        const QList<Placemark> kyiv = geocoder.geocode("Kyiv");
        // The size is checked before kyiv[0] is used, and it also shows that a name matching in
        // several languages gives the city once.
        QCOMPARE(kyiv.size(), 1);
        QCOMPARE(kyiv[0].timeZone, QString("Europe/Kiev"));
        QCOMPARE(kyiv[0].locality, QString("Kyiv"));
        QCOMPARE(kyiv[0].countryCode, QString("UA"));
        QCOMPARE(kyiv[0].state, QString("Kyiv City"));

        // Best first: every word matched from the start, then by size.
        const QList<Placemark> london = geocoder.geocode("london");
        // Three results are needed before the indexes 0 to 2 below may be read.
        QVERIFY(london.size() >= 3);
        QCOMPARE(london[0].timeZone, QString("Europe/London"));
        QCOMPARE(london[1].timeZone, QString("America/Toronto"));
        QCOMPARE(london[2].locality, QString("Londonderry"));
        // A later word matches too, below every match from the first.
        const QList<Placemark> york = geocoder.geocode("york");
        // Only the presence of New York is checked, not its place, since matches on the first word
        // come before it.
        QVERIFY(std::any_of(york.cbegin(), york.cend(), [](const Placemark& p) { return p.locality == "New York"; }));
        // Not "zz": that begins Algiers's name in Kabyle, "Zzayer".
        QVERIFY(geocoder.geocode("zzx").isEmpty());
        // The Kabyle name is found although the tests run in the untranslated locale, so the
        // search is not limited to the user's language.
        QCOMPARE(geocoder.geocode("zz").value(0).timeZone, QString("Africa/Algiers"));
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, GeoNamesGeocoderTest)
#include "GeoNamesGeocoderTest.moc"
