#include "places/HolidayCache.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Whatever decodes must come back unchanged from the file we would write.
    if (const std::optional<HolidayCache> cache = decodeHolidayCache(bytes)) {
        const std::optional<HolidayCache> again = decodeHolidayCache(encodeHolidayCache(*cache));
        if (!again || !(*again == *cache))
            __builtin_trap();
    }
    return 0;
}
