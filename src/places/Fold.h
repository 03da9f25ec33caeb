#pragma once

#include <QString>

// Case and diacritics removed, so "São Paulo" compares as "sao paulo".
QString fold(const QString& text);

// Trims spaces and tabs only: line breaks a user typed are kept.
QString trimSpacesAndTabs(const QString& text);
