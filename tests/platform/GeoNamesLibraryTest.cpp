#include "TestEnvironment.h"

#include "platform/GeoNamesGeocoder.h"

#include <dlfcn.h>

// The library behind the geocoder is opened only when a look-up needs it.
class GeoNamesLibraryTest : public QObject {
    Q_OBJECT

    static bool loaded()
    {
        void* handle = dlopen("libgeonames.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }

private slots:
    // Runs first, before anything here has looked a city up.
    void libraryIsLoadedByTheFirstLookUp()
    {
        GeoNamesGeocoder geocoder;
        QVERIFY(!loaded());
        QVERIFY(geocoder.geocode(QString()).isEmpty());
        QVERIFY2(!loaded(), "a query with no words needs no library");
        QCOMPARE(geocoder.geocode(QStringLiteral("Tokyo")).value(0).timeZone, QString("Asia/Tokyo"));
        QVERIFY(loaded());
    }

    void anUnloadableLibraryFindsNothing_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("no such file") << "libgeonames-none.so.0";
        QTest::newRow("a library without its calls") << "libm.so.6";
    }

    void anUnloadableLibraryFindsNothing()
    {
        QFETCH(QString, library);
        GeoNamesGeocoder geocoder(QStringLiteral(TESTS_DIR "/platform/data/catalogues"), library);
        QVERIFY(geocoder.geocode(QStringLiteral("Tokyo")).isEmpty());
        // Asked again, still nothing, and the real library beside it is untouched.
        QVERIFY(geocoder.geocode(QStringLiteral("Tokyo")).isEmpty());
        QCOMPARE(GeoNamesGeocoder().geocode(QStringLiteral("Tokyo")).value(0).timeZone, QString("Asia/Tokyo"));
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, GeoNamesLibraryTest)
#include "GeoNamesLibraryTest.moc"
