/*
 * Builds gettext catalogues in memory, reads them back with GettextCatalogue::read() and compares
 * the messages it passes on. layout() computes a correct file as a list of words and a block of
 * strings, and Layout::bytes() turns these into data in either byte order. The damage rows change
 * one word between those two steps or cut the finished bytes. A good file must give all its
 * messages and report success; a damaged one must give none and report failure.
 */
#include "TestEnvironment.h"

#include "platform/GettextCatalogue.h"

#include <QtEndian>

using Messages = QList<std::pair<QByteArray, QByteArray>>;
Q_DECLARE_METATYPE(Messages)

namespace {

// A catalogue as msgfmt lays it out: header, originals' table, translations' table, then the strings,
// each followed by its NUL. The layout's words are left for the damage rows to change.
struct Layout {
    bool big = false;
    QList<quint32> words; // magic, revision, count, originals, translations, hash size, hash offset, tables…
    // Byte order affects the words alone; this block is appended unchanged.
    QByteArray strings;

    QByteArray bytes() const
    {
        QByteArray out;
        for (quint32 word : words) {
            char raw[4];
            if (big)
                qToBigEndian(word, raw);
            else
                qToLittleEndian(word, raw);
            out.append(raw, 4);
        }
        return out + strings;
    }
};

Layout layout(const Messages& messages, bool big = false)
{
    const quint32 n = quint32(messages.size());
    // The header is 7 words of 4 bytes, and each table entry is 8 bytes, a length and an offset.
    // With two messages the originals' table starts at 28, the translations' at 44 and the strings
    // at 60.
    const quint32 originals = 28;
    const quint32 translations = originals + 8 * n;
    const quint32 strings = translations + 8 * n;
    Layout out{big, {0x950412de, 0, n, originals, translations, 0, strings}, {}};
    QList<quint32> tables;
    for (int side = 0; side < 2; ++side) {
        for (const auto& [original, translation] : messages) {
            const QByteArray& text = side == 0 ? original : translation;
            // The offset is taken before the text is appended, so it points at the text's first
            // byte. The length leaves out the NUL that the next line adds.
            tables << quint32(text.size()) << strings + quint32(out.strings.size());
            out.strings += text + '\0';
        }
    }
    out.words += tables;
    return out;
}

// The empty original is gettext's own header entry, whose translation names the encoding. Laid
// out, this catalogue takes 119 bytes.
const Messages two{{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"2867714", "München"}};

Messages readAll(const QByteArray& data, bool* ok)
{
    Messages out;
    *ok = GettextCatalogue::read(data, [&](QByteArrayView original, QByteArrayView translation) {
        out.append({original.toByteArray(), translation.toByteArray()});
    });
    return out;
}

} // namespace

class GettextCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void wholeCatalogues_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Messages>("expected");

        QTest::newRow("little-endian") << layout(two).bytes() << two;
        QTest::newRow("big-endian") << layout(two, true).bytes() << two;
        // The data is the 28-byte header alone, which is valid; one byte less is refused among the
        // damaged rows.
        QTest::newRow("no messages") << layout({}).bytes() << Messages{};
        QTest::newRow("a plural gives its first forms")
            << layout({{QByteArray("city\0cities", 11), QByteArray("Stadt\0Städte", 13)}}).bytes()
            << Messages{{"city", "Stadt"}};
        Layout revision = layout(two);
        // The high half of the word is the major revision and the low half the minor one, so this
        // is 1.1.
        revision.words[1] = 1 << 16 | 1;
        QTest::newRow("revision 1 reads its plain tables") << revision.bytes() << two;
    }

    void wholeCatalogues()
    {
        QFETCH(QByteArray, data);
        QFETCH(Messages, expected);
        bool ok = false;
        QCOMPARE(readAll(data, &ok), expected);
        QVERIFY(ok);
    }

    // Every damage is caught before a message is passed on, and none reads outside the data.
    void damagedCatalogues_data()
    {
        QTest::addColumn<QByteArray>("data");

        const QByteArray good = layout(two).bytes();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("shorter than its header") << good.first(27);
        // The tables run from byte 28 to 60, so the cut at 40 falls inside the originals' table.
        QTest::newRow("cut short in its tables") << good.first(40);
        QTest::newRow("cut short in its last string") << good.chopped(3);
        QByteArray magic = good;
        magic[0] = 'x';
        QTest::newRow("no magic") << magic;

        auto damaged = [](int word, quint32 value) {
            Layout damage = layout(two);
            damage.words[word] = value;
            return damage.bytes();
        };
        QTest::newRow("an unknown revision") << damaged(1, 2 << 16);
        // Three entries still fit in the 119 bytes, but the third translation's entry then lies at
        // byte 60, on the strings. Its length reads as 0x36383200, far past the end.
        QTest::newRow("a count past the end") << damaged(2, 3);
        // At 8 bytes an entry this count gives 0x100000000, which is 0 in 32 bits and would look
        // like an empty table.
        QTest::newRow("a count that would wrap") << damaged(2, 0x20000000);
        QTest::newRow("the originals' table past the end") << damaged(3, 0xfffffff0);
        // Only 8 bytes remain from this offset, room for the first entry but not the second.
        QTest::newRow("the translations' table past the end") << damaged(4, quint32(good.size()) - 8);
        // The tables start at word 7: originals (length, offset) twice, then translations.
        QTest::newRow("a string's offset past the end") << damaged(8, 0x7fffffff);
        QTest::newRow("a string's length past the end") << damaged(11, 0xffffffff);
        // Word 13 is the length of München, whose offset is 110. Added in 32 bits the two wrap to
        // 94, which would seem to lie inside the data.
        QTest::newRow("a length and offset that wrap") << damaged(13, 0xfffffff0);
        // Two bytes from offset 110 end in the middle of the ü, so the byte that follows is 0xbc
        // and not a NUL.
        QTest::newRow("a string without its NUL") << damaged(13, 2);
    }

    void damagedCatalogues()
    {
        QFETCH(QByteArray, data);
        bool ok = true;
        // An empty list even for damage in the last string shows that the whole catalogue is
        // checked before the first message is passed on.
        QCOMPARE(readAll(data, &ok), Messages{});
        QVERIFY(!ok);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, GettextCatalogueTest)
#include "GettextCatalogueTest.moc"
