/*
 * Parses layout text into a tree of LayoutObject by recursive descent over the bytes, with one
 * Parser keeping the read position and the current line. Each fault goes through Fail as an
 * EReadError naming the line reached. ParseDocument reads a single root object whose children may
 * not nest further. ParseValue picks a value's kind from its first character and asks the given
 * loader for the files that picture values name. LoadBuiltinResource is such a loader, reading Qt
 * resources under ":/builtin/", and LayoutValue's typed reads check the stored kind before handing
 * out the value.
 */
#include "base/Layout.h"

#include "base/Exceptions.h"

#include <QFile>
#include <QResource>
#include <QStringDecoder>
#include <cctype>

namespace {

// The line is line_ at the moment of failure, so a fault found after skipped blanks or comments
// names the line the parser has reached.
[[noreturn]] void Fail(int line, const QString& what)
{
    throw EReadError(QStringLiteral("Error reading layout, line %1: %2").arg(line).arg(what));
}

// Keeps a reference to the text, so the text must outlive the parser; ParseLayout builds it as a
// temporary within the call.
class Parser {
public:
    Parser(const QByteArray& text, LayoutResourceLoader loader) : s_(text), loader_(loader) {}

    // The root is read at depth 0 and its children at depth 1; blanks and '#' comments may follow
    // the root's 'end', but nothing else.
    LayoutObject ParseDocument()
    {
        SkipBlank();
        LayoutObject root = ParseObject(0);
        SkipBlank();
        if (pos_ < s_.size())
            Fail(line_, QStringLiteral("text after the end of the layout"));
        return root;
    }

private:
    LayoutObject ParseObject(int depth)
    {
        // Only the root may hold objects: an object inside Image1 (depth 1) would be read at depth
        // 2 and fail.
        if (depth > 1)
            Fail(line_, QStringLiteral("a component cannot contain another"));
        LayoutObject object;
        object.line = line_;
        if (Word() != QLatin1String("object"))
            Fail(object.line, QStringLiteral("'object' expected"));
        object.name = Identifier();
        Expect(':');
        object.kind = Identifier();
        for (;;) {
            SkipBlank();
            if (pos_ >= s_.size())
                Fail(line_, QStringLiteral("'end' expected"));
            // The position before the word is saved so that a nested object is re-read from its
            // own 'object' keyword by the recursive call.
            const int at = pos_;
            const QString word = Word();
            if (word == QLatin1String("end"))
                return object;
            if (word == QLatin1String("object")) {
                pos_ = at;
                object.children.push_back(ParseObject(depth + 1));
                continue;
            }
            // An empty word means the line starts with something other than a letter or '_', such
            // as a digit or '='.
            if (word.isEmpty())
                Fail(line_, QStringLiteral("setting name expected"));
            Expect('=');
            // Settings keep their order, and a repeated name is appended again, not replaced.
            object.properties.emplace_back(word, ParseValue());
        }
    }

    LayoutValue ParseValue()
    {
        SkipBlank();
        LayoutValue value;
        value.line = line_;
        // The first character decides the kind, e.g. "TJPEGImage @home.jpg" starts with a letter,
        // is read as an identifier, then becomes a Picture because '@' follows on the same line.
        const char c = Peek();
        if (c == '\'') {
            value.kind = LayoutValue::Kind::Text;
            value.text = QuotedText();
        } else if (c == '-' || IsDigit(c)) {
            value.kind = LayoutValue::Kind::Integer;
            value.integer = Integer();
        } else if (c == '[') {
            value.kind = LayoutValue::Kind::Set;
            ++pos_;
            SkipBlank();
            // "[]" gives an empty set; "[a,]" fails, since each comma must be followed by a name.
            if (Peek() != ']') {
                for (;;) {
                    value.list << Identifier();
                    SkipBlank();
                    if (Peek() == ',') {
                        ++pos_;
                        continue;
                    }
                    break;
                }
            }
            Expect(']');
        } else if (c == '(') {
            value.kind = LayoutValue::Kind::TextList;
            ++pos_;
            // Items are separated by blanks only, with no commas, and each may be joined from
            // pieces by '+'.
            for (;;) {
                SkipBlank();
                if (Peek() == ')') {
                    ++pos_;
                    break;
                }
                if (Peek() != '\'')
                    Fail(line_, QStringLiteral("quoted text or ')' expected"));
                value.list << QuotedText();
            }
        } else if (c == '{') {
            value.kind = LayoutValue::Kind::Bytes;
            value.bytes = HexBytes();
        } else if (IsIdentStart(c)) {
            value.text = Identifier();
            value.kind = LayoutValue::Kind::Identifier;
            // Only spaces on the same line are skipped, so '@' must follow the class name on its
            // own line and line_ is not advanced here.
            SkipSpacesOnLine();
            if (Peek() == '@') {
                value.kind = LayoutValue::Kind::Picture;
                value.bytes = Resource(&value.sharper);
            }
        } else {
            Fail(line_, QStringLiteral("value expected"));
        }
        return value;
    }

    // The built-in file named after '@', and into `sharper` its picture
    // drawn at twice the size, NAME@2x.jpg, where there is one.
    QByteArray Resource(QByteArray* sharper)
    {
        ++pos_;  // '@'
        // The file name runs to the next blank, so it may hold any other characters, including
        // '#'.
        const int start = pos_;
        while (pos_ < s_.size() && !IsSpace(s_[pos_]))
            ++pos_;
        const QString name = QString::fromUtf8(s_.mid(start, pos_ - start));
        bool found = false;
        QByteArray bytes = name.isEmpty() || !loader_ ? QByteArray() : loader_(name, &found);
        // An empty name or a missing loader leaves found false, and both fail as a file not found.
        if (!found)
            Fail(line_, QStringLiteral("built-in file '%1' not found").arg(name));
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        bool sharperFound = false;
        const QByteArray twice =
            dot > 0 ? loader_(name.left(dot) + QStringLiteral("@2x.jpg"), &sharperFound) : QByteArray();
        *sharper = sharperFound ? twice : QByteArray();
        return bytes;
    }

    QString QuotedText()
    {
        // The pieces' bytes are gathered first and decoded once, so UTF-8 validity is checked over
        // the whole joined text.
        QByteArray raw;
        for (;;) {
            Expect('\'');
            for (;;) {
                // A text cannot span lines; a line end before the closing quote is a fault.
                if (pos_ >= s_.size() || s_[pos_] == '\n')
                    Fail(line_, QStringLiteral("unterminated text"));
                const char c = s_[pos_++];
                if (c == '\'') {
                    // A doubled quote stands for one: 'it''s' reads as it's.
                    if (Peek() == '\'') {
                        raw += '\'';
                        ++pos_;
                        continue;
                    }
                    break;
                }
                raw += c;
            }
            // Adjacent pieces joined by '+' continue one text.
            SkipSpacesOnLine();
            if (Peek() != '+')
                break;
            ++pos_;
            // After '+', blanks, comments and line ends are skipped (and counted), so the next
            // piece may sit on a following line.
            SkipBlank();
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(raw);
        if (utf8.hasError())
            Fail(line_, QStringLiteral("text is not valid UTF-8"));
        return text;
    }

    qint64 Integer()
    {
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            ++pos_;
        }
        if (!IsDigit(Peek()))
            Fail(line_, QStringLiteral("digit expected"));
        qint64 v = 0;
        while (IsDigit(Peek())) {
            v = v * 10 + (s_[pos_++] - '0');
            // Checked after each digit, so v never grows past 31 bits: "2147483648" fails on its
            // last digit.
            if (v > 0x7FFFFFFF)
                Fail(line_, QStringLiteral("number out of range"));
        }
        // A number running straight into a letter, as in "12px", fails rather than leaving "px" to
        // be read as the next setting.
        if (IsIdentStart(Peek()))
            Fail(line_, QStringLiteral("bad number"));
        return negative ? -v : v;
    }

    QByteArray HexBytes()
    {
        ++pos_;  // '{'
        QByteArray hex;
        for (;;) {
            // Blanks, line ends and comments may sit between digits: "{0A 1B}" and the same split
            // over lines both give two bytes.
            SkipBlank();
            if (pos_ >= s_.size())
                Fail(line_, QStringLiteral("'}' expected"));
            const char c = s_[pos_++];
            if (c == '}')
                break;
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                Fail(line_, QStringLiteral("hex digit expected"));
            hex += c;
        }
        // Digits must come in pairs, as fromHex reads two per byte.
        if (hex.size() % 2)
            Fail(line_, QStringLiteral("odd number of hex digits"));
        return QByteArray::fromHex(hex);
    }

    QString Identifier()
    {
        SkipBlank();
        const QString word = Word();
        if (word.isEmpty())
            Fail(line_, QStringLiteral("name expected"));
        return word;
    }

    // A name, possibly dotted ("Font.Height"); empty when none starts here.
    QString Word()
    {
        SkipBlank();
        if (!IsIdentStart(Peek()))
            return {};
        const int start = pos_;
        // After the first letter, digits and dots continue the word, so "Font.Height" is one word;
        // a word never starts with a digit.
        while (pos_ < s_.size() && (IsIdentStart(s_[pos_]) || IsDigit(s_[pos_]) || s_[pos_] == '.'))
            ++pos_;
        return QString::fromLatin1(s_.mid(start, pos_ - start));
    }

    void Expect(char c)
    {
        SkipBlank();
        if (Peek() != c)
            Fail(line_, QStringLiteral("'%1' expected").arg(QLatin1Char(c)));
        ++pos_;
    }

    // Past the end this returns '\0', which matches no expected character, so each Expect or Peek
    // test fails there instead of reading out of range.
    char Peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }

    void SkipSpacesOnLine()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r'))
            ++pos_;
    }

    // Blanks, line ends and '#' comments.
    void SkipBlank()
    {
        // This is the only place that counts lines; a comment is skipped up to its '\n', which the
        // next turn counts.
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (IsSpace(c))
                ++pos_;
            else if (c == '#') {
                while (pos_ < s_.size() && s_[pos_] != '\n')
                    ++pos_;
            } else
                break;
        }
    }

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

    const QByteArray& s_;
    LayoutResourceLoader loader_;
    int pos_ = 0;
    int line_ = 1;
};

// The reader of the value names where it was read from.
[[noreturn]] void WrongKind(const LayoutValue&, const char* wanted)
{
    // The message names only the wanted kind: ToInt on a quoted text raises "number expected".
    throw EReadError(QStringLiteral("%1 expected").arg(QLatin1String(wanted)));
}

}  // namespace

int LayoutValue::ToInt() const
{
    if (kind != Kind::Integer)
        WrongKind(*this, "number");
    // Parsed integers have a magnitude of at most 2147483647, so those values fit in int.
    return int(integer);
}

bool LayoutValue::ToBool() const
{
    // Only the identifiers True and False are accepted, case and all; "true" or 1 raise.
    if (kind == Kind::Identifier && text == QLatin1String("True"))
        return true;
    if (kind == Kind::Identifier && text == QLatin1String("False"))
        return false;
    WrongKind(*this, "True or False");
}

QString LayoutValue::ToText() const
{
    if (kind != Kind::Text)
        WrongKind(*this, "quoted text");
    return text;
}

QString LayoutValue::ToIdentifier() const
{
    if (kind != Kind::Identifier)
        WrongKind(*this, "name");
    return text;
}

LayoutObject ParseLayout(const QByteArray& utf8, LayoutResourceLoader loadResource)
{
    // A null loader makes every '@' picture in the text fail as not found.
    return Parser(utf8, loadResource).ParseDocument();
}

QByteArray LoadBuiltinResource(const QString& name, bool* found)
{
    // Built-in pictures are stored uncompressed: their bytes are read in
    // place, only when decoded.
    const QResource resource(QStringLiteral(":/builtin/") + name);
    *found = resource.isValid() && resource.data();  // a folder has no data
    if (!*found)
        return QByteArray();
    // fromRawData wraps the resource's own memory without copying; a compressed resource is
    // unpacked into a new array instead.
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    return resource.uncompressedData();
}
