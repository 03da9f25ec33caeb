// First: GLib's headers name a struct member `signals`, which Qt's keyword macro would rewrite.
#include <geonames.h>

#include "platform/GeoNamesGeocoder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// The library's own tokenising and folding, so words compare exactly as its data expects.
Words foldedWords(const char* text)
{
    Words out;
    gchar** words = g_str_tokenize_and_fold(text, nullptr, nullptr);
    for (gchar** word = words; word && *word; ++word)
        out.emplace_back(*word);
    g_strfreev(words);
    return out;
}

// A name ready to compare: its folded words, and beside each its ASCII form when it has other letters
// (so "zurich" finds "Zürich").
struct Name {
    Words words;
    Words ascii;
};

Name nameOf(const char* text)
{
    Name name{foldedWords(text), {}};
    for (const std::string& word : name.words) {
        if (g_str_is_ascii(word.c_str())) {
            name.ascii.emplace_back();
        } else {
            gchar* ascii = g_str_to_ascii(word.c_str(), "C");
            name.ascii.emplace_back(ascii);
            g_free(ascii);
        }
    }
    return name;
}

struct Entry {
    std::vector<Name> names; // the English name, then the translation when there is one
    double importance = 0; // population up to a million, as a share of a million
};

// The library folds all 24,000 names again on every query, some 85 ms each; folded once here, a query
// takes a few milliseconds. Built on first use, once per process.
const std::vector<Entry>& entries()
{
    static const std::vector<Entry> list = [] {
        std::vector<Entry> out;
        const gint count = geonames_get_n_cities();
        out.resize(size_t(std::max(count, 0)));
        for (gint i = 0; i < count; ++i) {
            GeonamesCity* city = geonames_get_city(i);
            if (!city)
                continue;
            Entry& entry = out[size_t(i)];
            const char* shown = geonames_city_get_name(city);
            // The record's English name, so a user whose language renames the city still finds it by it.
            const char* english = nullptr;
            if (g_variant_is_of_type(city, G_VARIANT_TYPE("(sssssssudd)")))
                g_variant_get_child(city, 1, "&s", &english);
            if (english)
                entry.names.push_back(nameOf(english));
            if (shown && (!english || g_strcmp0(shown, english) != 0))
                entry.names.push_back(nameOf(shown));
            entry.importance = double(std::clamp(geonames_city_get_population(city), 1u, 1000000u)) / 1e6;
            geonames_city_free(city);
        }
        return out;
    }();
    return list;
}

bool begins(const std::string& word, const std::string& prefix)
{
    return word.compare(0, prefix.size(), prefix) == 0;
}

// The query's words must begin consecutive words of the name; the score is the share of those words
// they cover, weighted by the city's size, and a match from the name's first word always ranks above
// one further in.
double score(const Words& query, const Name& name, double importance)
{
    for (size_t start = 0; start + query.size() <= name.words.size(); ++start) {
        double covered = 0;
        size_t j = 0;
        for (; j < query.size(); ++j) {
            const size_t at = start + j;
            if (!begins(name.words[at], query[j]) && (name.ascii[at].empty() || !begins(name.ascii[at], query[j])))
                break;
            covered += double(query[j].size()) / double(name.words[at].size());
        }
        if (j == query.size())
            return covered / double(query.size()) * importance + (start == 0 ? 1.0 : 0.0);
    }
    return 0;
}

std::optional<QString> field(const char* text)
{
    if (!text || !*text)
        return std::nullopt;
    return QString::fromUtf8(text);
}

} // namespace

QList<Placemark> GeoNamesGeocoder::geocode(const QString& text)
{
    const Words query = foldedWords(text.toUtf8().constData());
    if (query.empty())
        return {};

    const std::vector<Entry>& list = entries();
    std::vector<std::pair<double, gint>> hits;
    for (size_t i = 0; i < list.size(); ++i) {
        double best = 0;
        for (const Name& name : list[i].names)
            best = std::max(best, score(query, name, list[i].importance));
        if (best > 0)
            hits.emplace_back(best, gint(i));
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    QList<Placemark> out;
    out.reserve(qsizetype(hits.size()));
    for (const auto& hit : hits) {
        GeonamesCity* city = geonames_get_city(hit.second);
        if (!city)
            continue;
        const std::optional<QString> name = field(geonames_city_get_name(city));
        out.append(
            Placemark{field(geonames_city_get_timezone(city)), name, name, field(geonames_city_get_country_code(city)),
                field(geonames_city_get_country(city)), field(geonames_city_get_state(city))});
        geonames_city_free(city);
    }
    return out;
}
