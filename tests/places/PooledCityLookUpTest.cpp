/*
 * Checks that a look-up runs on a worker thread, answers on the thread that asked, and drops the
 * answer when its context or the look-up itself is gone. GatedGeocoder makes the timing
 * repeatable: a test waits until a query has reached the worker, changes something on the main
 * thread, then opens the gate. Answers arrive through the main event loop, so a test sees them
 * only while it runs that loop.
 */
#include "TestEnvironment.h"

#include "places/PooledCityLookUp.h"

#include <QMutex>
#include <QSemaphore>
#include <QThread>

namespace {

// Answers from the worker thread, each query held until the test lets it go (ASCII texts: one query each).
class GatedGeocoder final : public Geocoder {
public:
    QList<Placemark> geocode(const QString& text) override
    {
        // Signalled before the gate, so waitStarted() returns while the query is still held. The
        // lock comes after the gate, so a held query never blocks threads().
        m_started.release();
        m_gate.acquire();
        const QMutexLocker locker(&m_mutex);
        m_threads.append(QThread::currentThread());
        Placemark p;
        p.timeZone = "Europe/Berlin";
        p.locality = text;
        p.countryCode = "DE";
        return {p};
    }
    // Uses up one start per call, so a second call waits for the second query.
    void waitStarted() { m_started.acquire(); }
    // Permits add up: open(2) also lets through a query that has not started yet.
    void open(int n = 1) { m_gate.release(n); }
    QList<QThread*> threads()
    {
        const QMutexLocker locker(&m_mutex);
        return m_threads;
    }

private:
    QSemaphore m_started;
    QSemaphore m_gate;
    QMutex m_mutex;
    QList<QThread*> m_threads;
};

} // namespace

class PooledCityLookUpTest : public QObject {
    Q_OBJECT

private slots:
    void answersOnTheMainThread()
    {
        auto owned = std::make_unique<GatedGeocoder>();
        // Taken before the move, as the test still has to work the gate once lookUp has the
        // geocoder.
        GatedGeocoder* geocoder = owned.get();
        PooledCityLookUp lookUp(std::move(owned));
        QObject context;
        QList<City> answer;
        QThread* answeredOn = nullptr;
        bool answered = false;
        lookUp.lookUp("Bonn", &context, [&](QList<City> cities) {
            answer = cities;
            answeredOn = QThread::currentThread();
            answered = true;
        });
        geocoder->waitStarted();
        geocoder->open();
        // Runs the event loop while it waits; a plain blocking wait would keep the answer from
        // being delivered.
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
        QCOMPARE(answeredOn, QThread::currentThread());
        QVERIFY(geocoder->threads().first() != QThread::currentThread());
        // The placemark holds only "Bonn", "DE" and the time zone, so "Germany" and "BON" are
        // worked out on the way to the City.
        QCOMPARE(answer, (QList<City>{City{"Bonn", "Germany", "Europe/Berlin", "BON", {}}}));
    }

    void aClosedContextIsNeverCalled()
    {
        auto owned = std::make_unique<GatedGeocoder>();
        GatedGeocoder* geocoder = owned.get();
        PooledCityLookUp lookUp(std::move(owned));
        auto context = std::make_unique<QObject>();
        QObject witness;
        bool closedCalled = false;
        bool witnessCalled = false;
        lookUp.lookUp("Bonn", context.get(), [&](QList<City>) { closedCalled = true; });
        lookUp.lookUp("Koblenz", &witness, [&](QList<City>) { witnessCalled = true; });
        geocoder->waitStarted();
        // Deleted while the first query is held at the gate, so no answer exists yet.
        context.reset();
        geocoder->open(2);
        // The second answer comes after the first, so once it is in the first had its chance.
        QTRY_VERIFY_WITH_TIMEOUT(witnessCalled, 5000);
        QCoreApplication::processEvents();
        QVERIFY(!closedCalled);
    }

    void aContextDeletedWhileTheAnswerIsQueued()
    {
        auto owned = std::make_unique<GatedGeocoder>();
        GatedGeocoder* geocoder = owned.get();
        PooledCityLookUp lookUp(std::move(owned));
        auto context = std::make_unique<QObject>();
        QObject witness;
        bool called = false;
        bool witnessCalled = false;
        lookUp.lookUp("Bonn", context.get(), [&](QList<City>) { called = true; });
        lookUp.lookUp("Koblenz", &witness, [&](QList<City>) { witnessCalled = true; });
        geocoder->waitStarted();
        geocoder->open();
        // The one worker starts the second request only after posting the first answer, which now waits
        // in the main loop for a view that is about to close.
        geocoder->waitStarted();
        // No events have run since the answer was posted, because waitStarted() blocks without
        // turning the loop. The context therefore goes after posting but before delivery.
        context.reset();
        geocoder->open();
        QTRY_VERIFY_WITH_TIMEOUT(witnessCalled, 5000);
        QVERIFY(!called);
    }

    void overlappingRequestsEachGetTheirOwnAnswer()
    {
        auto owned = std::make_unique<GatedGeocoder>();
        GatedGeocoder* geocoder = owned.get();
        PooledCityLookUp lookUp(std::move(owned));
        QObject first;
        QObject second;
        QStringList answers;
        lookUp.lookUp("Bonn", &first, [&](QList<City> cities) { answers.append("first " + cities.value(0).name); });
        lookUp.lookUp(
            "Koblenz", &second, [&](QList<City> cities) { answers.append("second " + cities.value(0).name); });
        geocoder->open(2);
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, 5000);
        // Checks the pairing and the order: each callback gets the city it asked for, and the
        // single worker takes the requests in turn.
        QCOMPARE(answers, (QStringList{"first Bonn", "second Koblenz"}));
    }

    void destroyingWaitsForTheWorkerAndDropsTheAnswer()
    {
        auto owned = std::make_unique<GatedGeocoder>();
        GatedGeocoder* geocoder = owned.get();
        // Outlives the look-up, so a dropped answer here is due to the look-up's destruction and
        // not to a dead context.
        QObject context;
        bool called = false;
        {
            PooledCityLookUp lookUp(std::move(owned));
            lookUp.lookUp("Bonn", &context, [&](QList<City>) { called = true; });
            lookUp.lookUp("Koblenz", &context, [&](QList<City>) { called = true; });
            geocoder->waitStarted();
            // The second may start before the destructor clears the queue, or never start at all.
            geocoder->open(2);
        }
        // Gives an answer that was still queued its chance to arrive before the check.
        QCoreApplication::processEvents();
        QVERIFY(!called);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, PooledCityLookUpTest)
#include "PooledCityLookUpTest.moc"
