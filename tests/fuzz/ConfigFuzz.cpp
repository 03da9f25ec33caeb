/*
 * Feeds arbitrary bytes to decodeConfig and traps if a config that decodes is not the same after
 * it is tidied, encoded and decoded again.
 */
#include "model/Config.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    bool foreignKeys = false;
    if (const std::optional<Config> config = decodeConfig(bytes, QStringLiteral("Europe/London"), &foreignKeys)) {
        // Whatever decodes must survive the round trip and normalisation.
        const Config tidy = config->tidied(QStringLiteral("Europe/London"));
        // Compared with the tidied config, not the decoded one, as tidying may change it.
        const std::optional<Config> again = decodeConfig(encodeConfig(tidy), QStringLiteral("Europe/London"));
        if (!again || !(*again == tidy))
            __builtin_trap();
    }
    return 0;
}
