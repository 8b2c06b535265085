/*
 * Rebuilds one face of a font file as a standalone font with a reduced character map and new
 * names. The face's table directory is read and checked first, and each later step works from
 * those records. The cmap is expanded to a code-to-glyph map, filtered and written anew, the name
 * table is rebuilt, and the other tables except the signature are copied. Binding comes last,
 * because the check sums and offsets depend on the finished tables. Unreadable input ends in an
 * empty result.
 */
#include "ui/sfnt_font.h"

#include <QtEndian>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// CJK Radicals Supplement and Kangxi Radicals.
constexpr uint kRadicalsFirst = 0x2E80;
// The two blocks adjoin, so one inclusive range covers both.
constexpr uint kRadicalsLast = 0x2FDF;

// Packs a four-letter table name the way it reads as a big-endian number: "cmap" becomes
// 0x636D6170. The array size of 5 counts the terminating zero, so a literal of another length does
// not compile.
constexpr quint32 Tag(const char (&name)[5])
{
    return quint32(uchar(name[0])) << 24 | quint32(uchar(name[1])) << 16 | quint32(uchar(name[2])) << 8
         | quint32(uchar(name[3]));
}

struct TableRecord {
    quint32 tag = 0;
    quint32 offset = 0;
    quint32 length = 0;
};

// Reads big-endian numbers at offsets checked against the data's size.
class Reader {
public:
    // Keeps a reference, so the byte array must outlive the reader.
    explicit Reader(const QByteArray& data)
        : data_(data)
    {
    }
    bool has(qint64 offset, qint64 size) const { return offset >= 0 && size >= 0 && offset + size <= data_.size(); }
    // An offset outside the data reads as 0, so a truncated file shows up as a zero count or an
    // unmatched tag and not as a read past the end.
    quint16 u16(qint64 offset) const
    {
        return has(offset, 2) ? qFromBigEndian<quint16>(data_.constData() + offset) : 0;
    }
    quint32 u32(qint64 offset) const
    {
        return has(offset, 4) ? qFromBigEndian<quint32>(data_.constData() + offset) : 0;
    }
    QByteArray bytes(qint64 offset, qint64 size) const { return has(offset, size) ? data_.mid(offset, size) : QByteArray(); }

private:
    const QByteArray& data_;
};

// Appends big-endian numbers, the byte order of every number in a font file.
class Writer {
public:
    void u16(quint16 value)
    {
        const qsizetype at = data.size();
        data.resize(at + 2);
        qToBigEndian(value, data.data() + at);
    }
    void u32(quint32 value)
    {
        const qsizetype at = data.size();
        data.resize(at + 4);
        qToBigEndian(value, data.data() + at);
    }
    QByteArray data;
};

// The face's tables; a collection's table offsets count from the start of the file.
std::optional<QList<TableRecord>> FaceTables(const Reader& file, int faceIndex)
{
    qint64 face = 0;
    if (file.u32(0) == Tag("ttcf")) {
        if (faceIndex < 0 || quint32(faceIndex) >= file.u32(8))
            return std::nullopt;
        // The collection header holds the number of faces at byte 8 and one 32-bit offset per face
        // from byte 12, so face 2 has its offset at byte 20.
        face = file.u32(12 + 4 * qint64(faceIndex));
    } else if (faceIndex != 0) {
        return std::nullopt;
    }
    const int count = file.u16(face + 4);
    if (count == 0 || !file.has(face + 12, 16 * qint64(count)))
        return std::nullopt;
    QList<TableRecord> tables;
    for (int i = 0; i < count; ++i) {
        // A directory record is tag, check sum, offset and length, 4 bytes each. The check sum at
        // +4 is skipped because BindFont computes it again.
        const qint64 record = face + 12 + 16 * qint64(i);
        TableRecord table{file.u32(record), file.u32(record + 8), file.u32(record + 12)};
        // One table reaching past the end rejects the whole face, so later code can copy any
        // listed table by its record.
        if (!file.has(table.offset, table.length))
            return std::nullopt;
        tables << table;
    }
    return tables;
}

std::optional<TableRecord> FindTable(const QList<TableRecord>& tables, quint32 tag)
{
    for (const auto& table : tables)
        if (table.tag == tag)
            return table;
    return std::nullopt;
}

// The full-coverage Unicode subtable (format 12) of a cmap, as code point to glyph.
std::map<uint, uint> ReadCharacterMap(const Reader& file, const TableRecord& cmap)
{
    std::map<uint, uint> map;
    const int count = file.u16(cmap.offset + 2);
    for (int i = 0; i < count; ++i) {
        const qint64 record = cmap.offset + 4 + 8 * qint64(i);
        const quint16 platform = file.u16(record);
        const quint16 encoding = file.u16(record + 2);
        // Full-coverage maps are registered as Windows 3/10 or Unicode 0/4 and 0/6. The first of
        // these with format 12 and all its groups inside the file is used.
        const bool unicode = (platform == 3 && encoding == 10) || (platform == 0 && (encoding == 4 || encoding == 6));
        const qint64 subtable = cmap.offset + file.u32(record + 4);
        if (!unicode || file.u16(subtable) != 12)
            continue;
        const quint32 groups = file.u32(subtable + 12);
        if (!file.has(subtable + 16, 12 * qint64(groups)))
            continue;
        for (quint32 g = 0; g < groups; ++g) {
            const qint64 group = subtable + 16 + 12 * qint64(g);
            const quint32 first = file.u32(group);
            // Capped at the last Unicode code point, so a damaged group cannot make the loop below
            // run through billions of codes.
            const quint32 last = qMin<quint32>(file.u32(group + 4), 0x10FFFF);
            const quint32 glyph = file.u32(group + 8);
            // Glyphs count up along with the codes: a group from 0x41 to 0x43 starting at glyph 36
            // gives 0x43 glyph 38. A code already mapped keeps its first glyph.
            for (quint32 code = first; code <= last && code >= first; ++code)
                map.emplace(code, glyph + (code - first));
        }
        return map;
    }
    return map;
}

bool IsRadical(uint code)
{
    return code >= kRadicalsFirst && code <= kRadicalsLast;
}

// A radical drawn with a glyph another character also has is left out: the
// other character is the one a text holds.
std::map<uint, uint> WithoutSharedRadicals(const std::map<uint, uint>& map)
{
    // Collected in a full pass first, since the radicals sort before the ideographs they may share
    // a glyph with. A radical whose glyph no other character has stays in the map.
    QSet<uint> glyphsOfOthers;
    for (const auto& [code, glyph] : map)
        if (!IsRadical(code))
            glyphsOfOthers.insert(glyph);
    std::map<uint, uint> kept;
    for (const auto& [code, glyph] : map)
        if (!IsRadical(code) || !glyphsOfOthers.contains(glyph))
            kept.emplace(code, glyph);
    return kept;
}

// One format 12 subtable, given for both the Unicode and the Windows platform.
QByteArray CharacterMapTable(const std::map<uint, uint>& map)
{
    struct Group {
        uint first, last, glyph;
    };
    QList<Group> groups;
    for (const auto& [code, glyph] : map) {
        // A group grows while both code and glyph go up by one. 0x41 to 36 and 0x42 to 37 make one
        // group; 0x43 to 50 then starts the next. The map's ascending order keeps the groups
        // sorted, as format 12 requires.
        if (!groups.isEmpty() && groups.last().last + 1 == code
            && groups.last().glyph + (code - groups.last().first) == glyph)
            groups.last().last = code;
        else
            groups << Group{code, code, glyph};
    }
    Writer w;
    w.u16(0); // version
    w.u16(2);
    w.u16(0);
    w.u16(4);
    // Both encoding records point to the same subtable at byte 20, right after the 4-byte header
    // and two 8-byte records.
    w.u32(20);
    w.u16(3);
    w.u16(10);
    w.u32(20);
    w.u16(12);
    w.u16(0);
    // The subtable's length counts its own 16-byte header and 12 bytes per group.
    w.u32(16 + 12 * quint32(groups.size()));
    w.u32(0); // language
    w.u32(quint32(groups.size()));
    for (const auto& group : groups) {
        w.u32(group.first);
        w.u32(group.last);
        w.u32(group.glyph);
    }
    return w.data;
}

// The names that say which font it is are replaced; copyright, licence and
// the like are kept.
QByteArray NameTable(const Reader& file, const TableRecord& name, const QString& family, const QString& style)
{
    struct Record {
        quint16 platform, encoding, language, id;
        QByteArray text;
    };
    static const QList<quint16> kIdentity{1, 2, 3, 4, 6, 16, 17, 18, 20, 21, 22, 25};
    QList<Record> records;
    const int count = file.u16(name.offset + 2);
    const qint64 strings = name.offset + file.u16(name.offset + 4);
    for (int i = 0; i < count; ++i) {
        const qint64 at = name.offset + 6 + 12 * qint64(i);
        Record record{file.u16(at), file.u16(at + 2), file.u16(at + 4), file.u16(at + 6), {}};
        // Languages from 0x8000 refer to language-tag records, which the version 0 table written
        // below has no place for.
        if (kIdentity.contains(record.id) || record.language >= 0x8000)
            continue;
        record.text = file.bytes(strings + file.u16(at + 10), file.u16(at + 8));
        records << record;
    }
    QString postscript = family + u'-' + style;
    // A PostScript name may not contain spaces: family "My Font" and style "Regular" give
    // "MyFont-Regular".
    postscript.remove(u' ');
    const QList<QPair<quint16, QString>> identity{
        {1, family}, {2, style}, {3, postscript}, {4, family + u' ' + style}, {6, postscript}};
    for (const auto& [id, text] : identity) {
        QByteArray utf16(text.size() * 2, Qt::Uninitialized);
        for (int i = 0; i < text.size(); ++i)
            qToBigEndian(text.at(i).unicode(), utf16.data() + 2 * i);
        // Platform 3, encoding 1, language 0x409 is Windows, Unicode, US English, with the text in
        // big-endian UTF-16.
        records << Record{3, 1, 0x409, id, utf16};
    }
    // The format requires the records in this order, and the new ones were appended at the end.
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return std::tie(a.platform, a.encoding, a.language, a.id) < std::tie(b.platform, b.encoding, b.language, b.id);
    });
    Writer w;
    w.u16(0);
    w.u16(quint16(records.size()));
    // Where the texts begin, after the 6-byte header and 12 bytes per record; each record's text
    // offset counts from there.
    w.u16(quint16(6 + 12 * records.size()));
    QByteArray texts;
    for (const auto& record : records) {
        w.u16(record.platform);
        w.u16(record.encoding);
        w.u16(record.language);
        w.u16(record.id);
        w.u16(quint16(record.text.size()));
        w.u16(quint16(texts.size()));
        texts += record.text;
    }
    return w.data + texts;
}

// Adds the data up as big-endian 32-bit words, wrapping on overflow, with a short last word filled
// with zeros: 01 02 03 04 05 gives 0x01020304 + 0x05000000 = 0x06020304.
quint32 CheckSum(const QByteArray& data)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4) {
        uchar word[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4 && at + i < data.size(); ++i)
            word[i] = uchar(data.at(at + i));
        sum += qFromBigEndian<quint32>(word);
    }
    return sum;
}

// One OpenType font of the tables, with the directory and check sums the format asks for.
QByteArray BindFont(quint32 version, const QList<QPair<quint32, QByteArray>>& tables)
{
    const quint16 count = quint16(tables.size());
    quint16 power = 1;
    quint16 log2 = 0;
    // Finds the largest power of two not above the count, for the directory's binary search
    // fields. Ten tables give 8 and 3, so 128, 3 and 32 are written.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    Writer w;
    w.u32(version);
    w.u16(count);
    w.u16(power * 16);
    w.u16(log2);
    w.u16(count * 16 - power * 16);
    quint32 offset = 12 + 16 * quint32(count);
    QByteArray body;
    qsizetype headAt = -1;
    for (const auto& [tag, data] : tables) {
        w.u32(tag);
        w.u32(CheckSum(data));
        w.u32(offset + quint32(body.size()));
        // The length is recorded without the padding that follows, which aligns the next table to
        // 4 bytes.
        w.u32(quint32(data.size()));
        if (tag == Tag("head"))
            headAt = body.size();
        body += data;
        body.append((4 - body.size() % 4) % 4, '\0');
    }
    QByteArray font = w.data + body;
    // The head table's adjustment field, at its byte 8, makes the whole font sum to 0xB1B0AFBA. It
    // is filled in last and must be zero until then, because both the table's check sum and the
    // font's are taken with it zero.
    if (headAt >= 0 && headAt + 12 <= body.size())
        qToBigEndian<quint32>(0xB1B0AFBA - CheckSum(font), font.data() + offset + headAt + 8);
    return font;
}

} // namespace

QByteArray FontWithoutSharedRadicals(const QByteArray& fontFile, int faceIndex, const QString& family,
                                     const QString& style)
{
    const Reader file(fontFile);
    const auto tables = FaceTables(file, faceIndex);
    if (!tables)
        return {};
    const auto cmap = FindTable(*tables, Tag("cmap"));
    const auto name = FindTable(*tables, Tag("name"));
    const std::map<uint, uint> map = cmap ? ReadCharacterMap(file, *cmap) : std::map<uint, uint>{};
    if (map.empty() || !name)
        return {};
    // The index was checked by FaceTables, so the face's offset can be read again here; its first
    // number is the version handed to BindFont.
    const qint64 face = file.u32(0) == Tag("ttcf") ? file.u32(12 + 4 * qint64(faceIndex)) : 0;
    QList<QPair<quint32, QByteArray>> out;
    for (const auto& table : *tables) {
        if (table.tag == Tag("cmap"))
            out << qMakePair(table.tag, CharacterMapTable(WithoutSharedRadicals(map)));
        else if (table.tag == Tag("name"))
            out << qMakePair(table.tag, NameTable(file, table, family, style));
        else if (table.tag == Tag("head")) {
            // The adjustment field still holds the source file's value and is zeroed before
            // BindFont sums the table.
            QByteArray head = file.bytes(table.offset, table.length);
            if (head.size() >= 12)
                qToBigEndian<quint32>(0, head.data() + 8);
            out << qMakePair(table.tag, head);
        } else if (table.tag != Tag("DSIG")) // a signature of the original would not match the copy
            out << qMakePair(table.tag, file.bytes(table.offset, table.length));
    }
    return BindFont(file.u32(face), out);
}
