// First: GLib's headers name a struct member `signals`, which Qt's keyword macro would rewrite. The
// header gives the library's types; the library itself is opened at the first look-up.
#include <geonames.h>

#include "platform/GeoNamesGeocoder.h"

#include "platform/GettextCatalogue.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <algorithm>
#include <dlfcn.h>
#include <libintl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <map>
#include <memory>
#include <string>
#include <string_view>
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

// The library brings GIO, GObject and five more libraries, over a megabyte of memory the first window
// never needs; it is opened at the first look-up, on the thread that makes it. These are the calls we make.
struct Library {
    void* handle = nullptr;
    decltype(&geonames_get_n_cities) count = nullptr;
    decltype(&geonames_get_city) city = nullptr;
    decltype(&geonames_city_free) free = nullptr;
    decltype(&geonames_city_get_name) name = nullptr;
    decltype(&geonames_city_get_state) state = nullptr;
    decltype(&geonames_city_get_country) country = nullptr;
    decltype(&geonames_city_get_country_code) countryCode = nullptr;
    decltype(&geonames_city_get_timezone) zone = nullptr;
    decltype(&geonames_city_get_population) population = nullptr;
    QMutex listing;
    bool listed = false;
    std::vector<Entry> entries;

    template <typename Function> bool find(Function& function, const char* symbol)
    {
        function = reinterpret_cast<Function>(dlsym(handle, symbol));
        return function != nullptr;
    }

    bool open(const char* file)
    {
        handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
        return handle && find(count, "geonames_get_n_cities") && find(city, "geonames_get_city")
            && find(free, "geonames_city_free") && find(name, "geonames_city_get_name")
            && find(state, "geonames_city_get_state") && find(country, "geonames_city_get_country")
            && find(countryCode, "geonames_city_get_country_code") && find(zone, "geonames_city_get_timezone")
            && find(population, "geonames_city_get_population");
    }
};

// Opened once per process for each name; none when it cannot be opened, so the look-up finds nothing.
// Never closed, nor freed at exit: a worker may still be looking a city up while the process ends.
Library* library(const QString& file)
{
    static QMutex mutex;
    static auto* const opened = new std::map<QString, Library*>;
    const QMutexLocker locker(&mutex);
    Library*& library = (*opened)[file];
    if (!library) {
        auto candidate = std::make_unique<Library>();
        if (!candidate->open(QFile::encodeName(file).constData())) {
            if (candidate->handle)
                dlclose(candidate->handle);
            return nullptr;
        }
        library = candidate.release();
    }
    return library;
}

// The library folds all 24,000 names again on every query, some 85 ms each; folded once here, a query
// takes a few milliseconds. Built on first use, once per process.
const std::vector<Entry>& entries(Library& library)
{
    const QMutexLocker locker(&library.listing);
    if (!library.listed) {
        library.listed = true;
        std::vector<Entry>& out = library.entries;
        const gint count = library.count();
        out.resize(size_t(std::max(count, 0)));
        for (gint i = 0; i < count; ++i) {
            GeonamesCity* city = library.city(i);
            if (!city)
                continue;
            Entry& entry = out[size_t(i)];
            const char* shown = library.name(city);
            // The record's English name, so a user whose language renames the city still finds it by it.
            const char* english = nullptr;
            if (g_variant_is_of_type(city, G_VARIANT_TYPE("(sssssssudd)")))
                g_variant_get_child(city, 1, "&s", &english);
            if (english)
                entry.names.push_back(nameOf(english));
            if (shown && (!english || g_strcmp0(shown, english) != 0))
                entry.names.push_back(nameOf(shown));
            entry.importance = double(std::clamp(library.population(city), 1u, 1000000u)) / 1e6;
            library.free(city);
        }
    }
    return library.entries;
}

bool begins(std::string_view word, std::string_view prefix)
{
    return word.substr(0, prefix.size()) == prefix;
}

// The query's words must begin consecutive words of the name; the score is the share of the name they
// cover (as the name's kind measures it), weighted by the city's size, and a match from the name's first
// word always ranks above one further in.
template <typename Name> double score(const Words& query, const Name& name, double importance)
{
    for (size_t start = 0; start + query.size() <= name.size(); ++start) {
        size_t j = 0;
        while (j < query.size() && name.begins(start + j, query[j]))
            ++j;
        if (j == query.size())
            return name.cover(query, start) * importance + (start == 0 ? 1.0 : 0.0);
    }
    return 0;
}

struct LibraryName {
    const Name& name;
    size_t size() const { return name.words.size(); }
    bool begins(size_t at, const std::string& prefix) const
    {
        return ::begins(name.words[at], prefix) || (!name.ascii[at].empty() && ::begins(name.ascii[at], prefix));
    }
    // The mean share of each word matched.
    double cover(const Words& query, size_t start) const
    {
        double covered = 0;
        for (size_t j = 0; j < query.size(); ++j)
            covered += double(query[j].size()) / double(name.words[start + j].size());
        return covered / double(query.size());
    }
};

// The program's own folding, the rule the catalogue's search compares by: decomposed, marks dropped,
// case folded. So "München" and "Munchen" both give "munchen", which the library's folding (marks
// kept) does not. Words split at anything but letters, digits and the marks that carry vowels in
// Indian scripts, as the library's tokeniser splits them. The words come joined by one space.
std::string nativeFolded(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString unmarked;
    unmarked.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            unmarked.append(c);
    }
    const QString folded = unmarked.toCaseFolded();

    QString out;
    out.reserve(folded.size());
    bool gap = false;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        char32_t c = folded[i].unicode();
        const bool pair
            = QChar::isHighSurrogate(c) && i + 1 < folded.size() && QChar::isLowSurrogate(folded[i + 1].unicode());
        if (pair)
            c = QChar::surrogateToUcs4(folded[i], folded[i + 1]);
        if (QChar::isLetterOrNumber(c) || QChar::isMark(c)) {
            if (gap && !out.isEmpty())
                out.append(u' ');
            gap = false;
            out.append(folded[i]);
            if (pair)
                out.append(folded[++i]);
        } else {
            gap = true;
        }
    }
    return out.toStdString();
}

// The same for UTF-8, quicker for the many names in plain ASCII, where folding is lower-casing.
std::string nativeFolded(QByteArrayView utf8)
{
    const auto ascii = [](char c) { return uchar(c) < 0x80; };
    if (!std::all_of(utf8.begin(), utf8.end(), ascii))
        return nativeFolded(QString::fromUtf8(utf8));
    std::string out;
    out.reserve(size_t(utf8.size()));
    bool gap = false;
    for (const char c : utf8) {
        if (QChar::isLetterOrNumber(char32_t(c))) {
            if (gap && !out.empty())
                out += ' ';
            gap = false;
            out += char(QChar::toCaseFolded(char32_t(c)));
        } else {
            gap = true;
        }
    }
    return out;
}

Words nativeWords(const QString& text)
{
    Words out;
    const std::string joined = nativeFolded(text);
    for (size_t start = 0; start < joined.size();) {
        const size_t space = std::min(joined.find(' ', start), joined.size());
        out.emplace_back(joined, start, space - start);
        start = space + 1;
    }
    return out;
}

// Every city's names in all the languages the library has catalogues for, folded, each once per city
// (about 120,000 names in 1.7 MB). Only these stay, not the catalogues.
struct NativeNames {
    struct Name {
        quint32 end; // in text, where the previous name's end is its start
        qint32 city;
    };
    std::string text; // the names one after another, each name's words split by one space
    std::vector<Name> names;
};

// A folded name read back as its words, the buffer kept from one name to the next.
struct NativeName {
    std::vector<std::string_view> words;
    size_t letters = 0;

    void read(std::string_view text)
    {
        words.clear();
        for (size_t start = 0; start < text.size();) {
            const size_t space = std::min(text.find(' ', start), text.size());
            words.push_back(text.substr(start, space - start));
            start = space + 1;
        }
        letters = text.size() + 1 - words.size();
    }
    size_t size() const { return words.size(); }
    bool begins(size_t at, const std::string& prefix) const { return ::begins(words[at], prefix); }
    // The share of the whole name, at half weight: the name is one the user does not see. So "wien",
    // all of Vienna's German name, ranks it above Wiener Neustadt, while "bang", a part of Bengbu's
    // Vietnamese name "Bạng Phụ", leaves Bangkok first, and "london" puts no borough that some
    // languages call "London Borough of …" above Londonderry.
    double cover(const Words& query, size_t) const
    {
        size_t covered = 0;
        for (const std::string& word : query)
            covered += word.size();
        return double(covered) / double(std::max<size_t>(letters, 1)) / 2;
    }
};

// A message is a city when its original is the city's GeoNames id; the catalogues also hold the
// countries (by code) and their states ("DE.02"), which the look-up does not name.
std::optional<quint64> cityId(QByteArrayView original)
{
    if (original.isEmpty() || original.size() > 18)
        return std::nullopt;
    quint64 id = 0;
    for (const char c : original) {
        if (c < '0' || c > '9')
            return std::nullopt;
        id = id * 10 + quint64(c - '0');
    }
    return id;
}

// The header's "charset=" names the encoding of the translations; without one they are taken as UTF-8.
bool inUtf8(QByteArrayView header)
{
    const qsizetype at = header.indexOf("charset=");
    if (at < 0)
        return true;
    QByteArrayView charset = header.sliced(at + 8);
    qsizetype end = 0;
    while (end < charset.size() && charset[end] != '\n' && charset[end] != ' ' && charset[end] != ';')
        ++end;
    charset = charset.first(end);
    return charset.compare("UTF-8", Qt::CaseInsensitive) == 0 || charset.compare("UTF8", Qt::CaseInsensitive) == 0;
}

// Reads <folder>/<language>/LC_MESSAGES/geonames.mo for every language. A catalogue that is missing,
// damaged or in another encoding is left out, and a translation that is not valid UTF-8 too.
std::unique_ptr<const NativeNames> readNativeNames(Library& library, const QString& folder)
{
    const gint count = std::max(library.count(), 0);
    QHash<quint64, qint32> byId;
    byId.reserve(count);
    // Each city's names so far, the first its English one, which the library's own names cover.
    std::vector<std::vector<std::string>> found(size_t(count), std::vector<std::string>(1));
    for (gint i = 0; i < count; ++i) {
        GeonamesCity* city = library.city(i);
        if (!city)
            continue;
        if (g_variant_is_of_type(city, G_VARIANT_TYPE("(sssssssudd)"))) {
            const char* id = nullptr;
            const char* english = nullptr;
            g_variant_get_child(city, 0, "&s", &id);
            g_variant_get_child(city, 1, "&s", &english);
            if (const std::optional<quint64> number = cityId(QByteArrayView(id)))
                byId.insert(*number, i);
            found[size_t(i)].front() = nativeFolded(QByteArrayView(english));
        }
        library.free(city);
    }

    const QDir root(folder);
    for (const QString& language : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(root.filePath(language + QStringLiteral("/LC_MESSAGES/geonames.mo")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Mapped, so a catalogue's pages leave the memory with it; read whole where mapping fails.
        QByteArray copy;
        QByteArrayView data;
        if (const uchar* mapped = file.map(0, file.size()))
            data = QByteArrayView(mapped, file.size());
        else
            data = copy = file.readAll();

        bool utf8 = true;
        std::vector<std::pair<qint32, QByteArrayView>> names;
        const bool whole = GettextCatalogue::read(data, [&](QByteArrayView original, QByteArrayView translation) {
            if (original.isEmpty()) {
                utf8 = inUtf8(translation);
            } else if (const std::optional<quint64> id = cityId(original)) {
                const auto city = byId.constFind(*id);
                if (city != byId.cend() && !translation.isEmpty())
                    names.emplace_back(*city, translation);
            }
        });
        if (!whole || !utf8)
            continue;
        for (const auto& [city, translation] : names) {
            if (!translation.isValidUtf8())
                continue;
            std::string name = nativeFolded(translation);
            std::vector<std::string>& known = found[size_t(city)];
            if (!name.empty() && std::find(known.cbegin(), known.cend(), name) == known.cend())
                known.push_back(std::move(name));
        }
    }

    auto out = std::make_unique<NativeNames>();
    size_t size = 0;
    size_t total = 0;
    for (const std::vector<std::string>& names : found) {
        total += names.size() - 1;
        for (size_t i = 1; i < names.size(); ++i)
            size += names[i].size();
    }
    out->text.reserve(size);
    out->names.reserve(total);
    for (size_t city = 0; city < found.size(); ++city) {
        for (size_t i = 1; i < found[city].size(); ++i) {
            out->text += found[city][i];
            out->names.push_back({quint32(out->text.size()), qint32(city)});
        }
        found[city] = {};
    }
    return out;
}

// Read once per process for each folder, at the first look-up, on whichever thread makes it.
const NativeNames& nativeNames(Library& library, const QString& folder)
{
    static QMutex mutex;
    static std::map<std::pair<const Library*, QString>, std::unique_ptr<const NativeNames>> read;
    const QMutexLocker locker(&mutex);
    std::unique_ptr<const NativeNames>& names = read[{&library, folder}];
    if (!names) {
        names = readNativeNames(library, folder);
#ifdef __GLIBC__
        // Reading frees some 8 MB of temporaries into this worker thread's arena, which glibc would
        // otherwise keep for the rest of the process; only the 2 MB of names need stay.
        malloc_trim(0);
#endif
    }
    return *names;
}

std::optional<QString> field(const char* text)
{
    if (!text || !*text)
        return std::nullopt;
    return QString::fromUtf8(text);
}

} // namespace

GeoNamesGeocoder::GeoNamesGeocoder()
    // Where the library's own translations come from; the default folder when it bound none.
    : GeoNamesGeocoder(QFile::decodeName(bindtextdomain("geonames", nullptr)))
{
}

GeoNamesGeocoder::GeoNamesGeocoder(QString catalogues)
    : GeoNamesGeocoder(std::move(catalogues), QStringLiteral("libgeonames.so.0"))
{
}

GeoNamesGeocoder::GeoNamesGeocoder(QString catalogues, QString library)
    : m_catalogues(std::move(catalogues))
    , m_library(std::move(library))
{
}

QList<Placemark> GeoNamesGeocoder::geocode(const QString& text)
{
    const Words query = foldedWords(text.toUtf8().constData());
    const Words native = nativeWords(text);
    if (query.empty() && native.empty())
        return {};
    Library* const library = ::library(m_library);
    if (!library)
        return {};

    const std::vector<Entry>& list = entries(*library);
    std::vector<double> best(list.size(), 0);
    if (!query.empty()) {
        for (size_t i = 0; i < list.size(); ++i) {
            for (const Name& name : list[i].names)
                best[i] = std::max(best[i], score(query, LibraryName{name}, list[i].importance));
        }
    }
    // A city's own name, or its name in any other language, finds it whatever the user's language.
    if (!native.empty()) {
        const NativeNames& names = nativeNames(*library, m_catalogues);
        NativeName name;
        quint32 start = 0;
        for (const NativeNames::Name& entry : names.names) {
            name.read(std::string_view(names.text).substr(start, entry.end - start));
            start = entry.end;
            const size_t city = size_t(entry.city);
            if (city < list.size())
                best[city] = std::max(best[city], score(native, name, list[city].importance));
        }
    }

    std::vector<std::pair<double, gint>> hits;
    for (size_t i = 0; i < best.size(); ++i) {
        if (best[i] > 0)
            hits.emplace_back(best[i], gint(i));
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    QList<Placemark> out;
    out.reserve(qsizetype(hits.size()));
    for (const auto& hit : hits) {
        GeonamesCity* city = library->city(hit.second);
        if (!city)
            continue;
        const std::optional<QString> name = field(library->name(city));
        out.append(Placemark{field(library->zone(city)), name, name, field(library->countryCode(city)),
            field(library->country(city)), field(library->state(city))});
        library->free(city);
    }
    return out;
}
