#include "TestEnvironment.h"

#include "places/Cities.h"
#include "platform/GeoNamesGeocoder.h"

#include <clocale>

// What the library's data really answers, through the look-up that fills its gaps.
class GeoNamesGeocoderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Names come in the user's language; pinned here to the untranslated ones.
        qputenv("LC_ALL", "C.UTF-8");
        qunsetenv("LANGUAGE");
        std::setlocale(LC_ALL, "");
    }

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
        GeoNamesGeocoder geocoder;
        const QList<City> cities = Cities::lookUp(text, geocoder);
        QCOMPARE(cities.isEmpty(), name.isEmpty());
        if (cities.isEmpty())
            return;
        QCOMPARE(cities.first().name, name);
        QCOMPARE(cities.first().zone, zone);
        QCOMPARE(cities.first().country, country);
    }

    void placemarksAreTheLibrarysOwn()
    {
        GeoNamesGeocoder geocoder;
        const QList<Placemark> kyiv = geocoder.geocode("Kyiv");
        QCOMPARE(kyiv.size(), 1);
        QCOMPARE(kyiv[0].timeZone, QString("Europe/Kiev"));
        QCOMPARE(kyiv[0].locality, QString("Kyiv"));
        QCOMPARE(kyiv[0].countryCode, QString("UA"));
        QCOMPARE(kyiv[0].state, QString("Kyiv City"));

        // Best first: every word matched from the start, then by size.
        const QList<Placemark> london = geocoder.geocode("london");
        QVERIFY(london.size() >= 3);
        QCOMPARE(london[0].timeZone, QString("Europe/London"));
        QCOMPARE(london[1].timeZone, QString("America/Toronto"));
        QCOMPARE(london[2].locality, QString("Londonderry"));
        // A later word matches too, below every match from the first.
        const QList<Placemark> york = geocoder.geocode("york");
        QVERIFY(std::any_of(york.cbegin(), york.cend(), [](const Placemark& p) { return p.locality == "New York"; }));
        QVERIFY(geocoder.geocode("zz").isEmpty());
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, GeoNamesGeocoderTest)
#include "GeoNamesGeocoderTest.moc"
