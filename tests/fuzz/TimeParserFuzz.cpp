#include "fakes/FakeClock.h"
#include "fakes/FakeSystemZone.h"
#include "model/Store.h"
#include "model/TimeParser.h"
#include "places/Holidays.h"

#include <QCoreApplication>
#include <cstdint>

namespace {

// London home with the default places, the calendar-day view of Tue 7 Jan 2025; no file is read or
// written and nothing is downloaded.
struct Fixed {
    FakeClock clock{QDateTime(QDate(2025, 1, 7), QTime(15, 0), Qt::UTC)};
    FakeSystemZone zone{QStringLiteral("Europe/London")};
    Holidays holidays{[this] {
        Holidays::Setup setup;
        setup.clock = &clock;
        setup.snapshot = [] { return true; };
        return setup;
    }()};
    Store store{Store::Services{clock, zone, holidays, ConfigFile(QString(), QString())}};
};

Fixed* fixed = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static Fixed once;
    fixed = &once;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QDateTime> moment = TimeParser::parse(text, fixed->store);
    if (moment) {
        // Whatever is understood is a real UTC moment near the shown day: at most a week and a day
        // ahead for a weekday word, and never before yesterday in the furthest zone.
        const QDateTime now = fixed->clock.now();
        if (!moment->isValid() || moment->timeSpec() != Qt::UTC || *moment < now.addDays(-2)
            || *moment > now.addDays(10))
            __builtin_trap();
    }
    return 0;
}
