// Groups, control words and escapes are parsed here and written through a text cursor; no widget is needed.
#include "engine/RtfReader.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <climits>
#include <utility>

namespace {
// A control word is cut to this many letters, a parameter keeps this many digits, and groups
// nested deeper than this are counted instead of pushed.
constexpr qsizetype maxWordLength = 32;
constexpr qsizetype maxParameterDigits = 10;
constexpr qsizetype maxDepth = 1000;
/// Lengths come in twips (1440 an inch); the document measures in pixels at 96 an inch.
constexpr double twipsPerPixel = 15.0;
// This code page applies when the document sets no \ansicpg and a font's charset gives none.
// decode also falls back to it when a decoder is unavailable.
constexpr int defaultCodePage = 1252;

// A single lexical item. For Text the word holds the raw run, for Symbol and HexByte a single
// byte, and for Word the letters without the parameter.
struct Token {
    enum Kind { GroupStart, GroupEnd, Word, Symbol, HexByte, Text, End };
    Kind kind = End;
    QByteArray word; ///< control word, control symbol, or the bytes of a text run
    bool hasParameter = false;
    int parameter = 0;
};

class RtfTokenizer {
public:
    // The tokenizer keeps a reference to rtf, so the bytes must outlive it. run keeps it alive for
    // the whole parse.
    explicit RtfTokenizer(const QByteArray& rtf) : m_rtf(rtf) {}

    Token next()
    {
        while (m_at < m_rtf.size()) {
            const char c = m_rtf[m_at];
            if (c == '{' || c == '}') {
                ++m_at;
                return {c == '{' ? Token::GroupStart : Token::GroupEnd, {}, false, 0};
            }
            if (c == '\\')
                return control();
            // Raw line breaks between tokens carry no meaning and are dropped. A backslash
            // followed by one becomes a Symbol instead, which means a paragraph end.
            if (c == '\r' || c == '\n') {
                ++m_at;
                continue;
            }
            return text();
        }
        // A default Token is End, returned once the input is exhausted.
        return {};
    }

    /// Passes over binary data that \bin announced.
    void skipBytes(int count) { m_at = std::min<qsizetype>(m_rtf.size(), m_at + std::max(count, 0)); }

private:
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c)
    {
        if (isDigit(c))
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    Token text()
    {
        const qsizetype start = m_at;
        while (m_at < m_rtf.size() && !QByteArrayView("{}\\\r\n").contains(m_rtf[m_at]))
            ++m_at;
        // A text run stops at any brace, backslash or line break, so the next call handles that
        // byte.
        return {Token::Text, m_rtf.mid(start, m_at - start), false, 0};
    }

    Token control()
    {
        ++m_at;
        // A backslash as the last byte yields End, which ends the parse.
        if (m_at >= m_rtf.size())
            return {};
        const char c = m_rtf[m_at];
        if (!isLetter(c)) {
            ++m_at;
            if (c == '\'') {
                const int high = m_at < m_rtf.size() ? hexValue(m_rtf[m_at]) : -1;
                const int low = m_at + 1 < m_rtf.size() ? hexValue(m_rtf[m_at + 1]) : -1;
                if (high < 0 || low < 0)
                    return {Token::Symbol, QByteArray(1, c), false, 0};
                m_at += 2;
                // Two hex digits give one byte: \'e9 yields 14*16+9 = 233. A \' without two hex
                // digits becomes a Symbol that controlSymbol ignores, and the bytes after it are
                // read as text.
                return {Token::HexByte, QByteArray(1, char(high * 16 + low)), false, 0};
            }
            return {Token::Symbol, QByteArray(1, c), false, 0};
        }
        Token token{Token::Word, {}, false, 0};
        const qsizetype start = m_at;
        while (m_at < m_rtf.size() && isLetter(m_rtf[m_at]))
            ++m_at;
        // An overlong word is kept short; it matches nothing and is ignored.
        token.word = m_rtf.mid(start, std::min(m_at - start, maxWordLength));
        // A minus without digits is consumed but leaves hasParameter false.
        const bool negative = m_at < m_rtf.size() && m_rtf[m_at] == '-';
        if (negative)
            ++m_at;
        qint64 value = 0;
        qsizetype digits = 0;
        // Every digit is consumed, but only the first ten are summed, so qint64 cannot overflow.
        // The result is then clamped to int: \fs99999999999 gives 9999999999 and then INT_MAX.
        for (; m_at < m_rtf.size() && isDigit(m_rtf[m_at]); ++m_at, ++digits) {
            if (digits < maxParameterDigits)
                value = value * 10 + (m_rtf[m_at] - '0');
        }
        if (digits > 0) {
            token.hasParameter = true;
            value = std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX);
            token.parameter = int(value);
        }
        // A single space after a control word delimits it and is not text.
        if (m_at < m_rtf.size() && m_rtf[m_at] == ' ')
            ++m_at;
        return token;
    }

    const QByteArray& m_rtf;
    qsizetype m_at = 0;
};

enum class Destination { Text, FontTable, ColorTable, Skip };

// The state of one group. A group opens with a copy of its parent's state, so closing it restores
// the formatting that was in force before.
struct GroupState {
    Destination destination = Destination::Text;
    int font = -1;
    // Half-points, so 24 means 12 pt. Colour indices of 0 leave the default colour.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int foreground = 0;
    int background = 0;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
    int unicodeSkip = 1;

    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    QList<QTextOption::Tab> tabs;

    void resetCharacter()
    {
        const GroupState plain;
        font = -1;
        halfPoints = plain.halfPoints;
        bold = italic = underline = strike = false;
        foreground = background = 0;
        verticalAlignment = plain.verticalAlignment;
    }
    void resetParagraph()
    {
        const GroupState plain;
        alignment = plain.alignment;
        leftIndent = rightIndent = firstIndent = spaceBefore = spaceAfter = 0;
        tabs.clear();
    }
};

// A codePage of 0 means the charset named none, and text in this font is then decoded with the
// document's code page.
struct FontEntry {
    QString family;
    int codePage = 0;
};

QByteArray decoderName(int codePage)
{
    static const QHash<int, QByteArray> names{{932, "Shift_JIS"}, {936, "GBK"},       {949, "windows-949"},
                                              {950, "Big5"},      {437, "IBM437"},    {850, "IBM850"},
                                              {10000, "macintosh"}, {65001, "UTF-8"}};
    // Code pages not in the table are looked up as "windows-" plus the number, so 1251 asks for
    // "windows-1251".
    return names.value(codePage, "windows-" + QByteArray::number(codePage));
}

int codePageOfCharset(int charset)
{
    static const QHash<int, int> codePages{{0, 1252},   {128, 932},  {129, 949},  {134, 936},  {136, 950},
                                           {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
                                           {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {77, 10000}};
    // An unknown charset gives 0, which defers to the document's code page.
    return codePages.value(charset, 0);
}

QString decode(const QByteArray& bytes, int codePage)
{
    QStringDecoder decoder(decoderName(codePage).constData());
    // If neither the font's code page nor 1252 has a decoder, the bytes are read as Latin-1, so
    // text is never dropped.
    if (!decoder.isValid())
        decoder = QStringDecoder(decoderName(defaultCodePage).constData());
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

class RtfParser {
public:
    explicit RtfParser(QTextDocument& document) : m_document(document), m_cursor(&document) {}

    void run(const QByteArray& rtf)
    {
        RtfTokenizer tokens(rtf);
        m_cursor.beginEditBlock();
        // Buffered bytes are decoded before any token other than text or a hex byte. Consecutive
        // text and \' bytes therefore decode together, and a double-byte character written as two
        // \' escapes stays one character.
        for (Token token = tokens.next(); token.kind != Token::End; token = tokens.next()) {
            if (token.kind != Token::Text && token.kind != Token::HexByte)
                decodeBytes();
            if (!handle(token, tokens))
                break;
        }
        // The loop can end at End or when the outermost group closes, and either way the pending
        // bytes and text are written out.
        decodeBytes();
        flushText();
        // The last block is never closed by endParagraph, so its block format is applied here.
        m_cursor.setBlockFormat(blockFormat());
        m_cursor.endEditBlock();
    }

private:
    GroupState& state() { return m_stack.back(); }
    /// The innermost group's state; plain defaults outside every group.
    const GroupState& current() const
    {
        // Used after the outermost group has closed, and by formatting queries when no group is
        // open.
        static const GroupState outside;
        return m_stack.isEmpty() ? outside : m_stack.back();
    }

    /// False once the outermost group has closed: the document ends there.
    bool handle(const Token& token, RtfTokenizer& tokens)
    {
        switch (token.kind) {
        case Token::GroupStart:
            m_skip = 0;
            // Groups beyond maxDepth are only counted, so deep nesting cannot grow the stack.
            // Their closing braces are matched first in groupEnd.
            if (m_stack.size() >= maxDepth)
                ++m_ignoredDepth;
            else
                m_stack.push_back(GroupState(current()));
            return true;
        case Token::GroupEnd:
            return groupEnd();
        case Token::Word:
            // Words and text before the first opening brace are ignored.
            if (m_stack.isEmpty())
                return true;
            // \bin N makes the tokenizer step over N bytes of binary data. The word itself then
            // matches no handler in controlWord.
            if (token.word == "bin" && token.hasParameter)
                tokens.skipBytes(token.parameter);
            controlWord(token.word, token.hasParameter, token.parameter);
            return true;
        case Token::Symbol:
            if (!m_stack.isEmpty())
                controlSymbol(token.word.at(0));
            return true;
        case Token::HexByte:
        case Token::Text:
            if (!m_stack.isEmpty())
                textBytes(token.word);
            return true;
        case Token::End:
            break;
        }
        return false;
    }

    bool groupEnd()
    {
        m_skip = 0;
        // A closing brace first balances an uncounted opening brace. A stray closing brace with no
        // group open is ignored.
        if (m_ignoredDepth > 0) {
            --m_ignoredDepth;
            return true;
        }
        if (m_stack.isEmpty())
            return true;
        // The font table's last entry may have no terminating ';', so it is committed when its
        // group closes.
        if (state().destination == Destination::FontTable)
            commitFont();
        flushText();
        m_stack.pop_back();
        // Returning false once the stack is empty stops the parse, so anything after the
        // document's closing brace is ignored.
        return !m_stack.isEmpty();
    }

    void controlSymbol(char symbol)
    {
        // The whole group is skipped, known or not, for example {\*\generator ...}.
        if (symbol == '*') {
            // An optional destination: readers that do not know it skip it, and so do we.
            state().destination = Destination::Skip;
            return;
        }
        // Escaped braces and backslashes are handled like plain bytes, so they reach font names as
        // well as text.
        if (symbol == '\\' || symbol == '{' || symbol == '}') {
            textBytes(QByteArray(1, symbol));
            return;
        }
        if (state().destination != Destination::Text)
            return;
        // A backslash before a raw line break means \par. \~ is a non-breaking space and \_ a
        // non-breaking hyphen.
        if (symbol == '\r' || symbol == '\n')
            endParagraph();
        else if (symbol == '~')
            textOut(QString(QChar::Nbsp));
        else if (symbol == '_')
            textOut(QString(QChar(0x2011)));
    }

    void controlWord(const QByteArray& word, bool hasParameter, int parameter)
    {
        static const QList<QByteArray> skipped{
            "stylesheet", "info",      "pict",      "header",    "headerl",   "headerr",   "headerf",  "footer",
            "footerl",    "footerr",   "footerf",   "footnote",  "fldinst",   "object",    "xe",       "tc",
            "annotation", "listtable", "listoverridetable",      "revtbl",    "rsidtbl",   "generator", "themedata",
            "colorschememapping",      "latentstyles", "datastore", "xmlnstbl", "nonshppict", "bkmkstart", "bkmkend",
            "atnid",      "atnauthor", "template",  "filetbl",   "pgdsctbl",  "shpinst",   "sp"};
        GroupState& s = state();
        // A word without a parameter or with a non-zero one switches on: \b and \b1 set bold, and
        // \b0 clears it.
        const bool on = !hasParameter || parameter != 0;
        // Destination words are checked first. After them, words inside the font or colour table
        // go to their table, and words in a skipped group are dropped, so formatting words there
        // never change the text state.
        if (word == "fonttbl")
            s.destination = Destination::FontTable;
        else if (word == "colortbl")
            s.destination = Destination::ColorTable;
        else if (skipped.contains(word))
            s.destination = Destination::Skip;
        else if (s.destination == Destination::FontTable)
            fontTableWord(word, parameter);
        else if (s.destination == Destination::ColorTable)
            colorTableWord(word, parameter);
        else if (s.destination == Destination::Skip)
            return;
        else if (word == "u" && hasParameter)
            unicodeCharacter(parameter);
        else if (word == "uc")
            s.unicodeSkip = std::clamp(parameter, 0, 10);
        else if (word == "ansicpg")
            m_codePage = parameter;
        else if (word == "deff")
            m_defaultFont = parameter;
        else if (word == "deftab" && parameter > 0)
            setTabDistance(parameter);
        else if (word == "par" || word == "sect" || word == "row")
            endParagraph();
        else if (word == "page") {
            endParagraph();
            // The page break goes to the block that follows. endParagraph has just formatted the
            // block the break ends, and the next endParagraph or the end of run puts
            // PageBreak_AlwaysBefore on the new block, then clears the flag.
            m_breakBefore = true;
        } else if (word == "line")
            textOut(QString(QChar::LineSeparator));
        else if (word == "tab" || word == "cell" || word == "nestcell")
            textOut(QStringLiteral("\t"));
        else if (!characterWord(word, hasParameter, parameter, on))
            paragraphWord(word, parameter);
    }

    /// Character formatting; false when the word is none of it.
    bool characterWord(const QByteArray& word, bool hasParameter, int parameter, bool on)
    {
        static const QHash<QByteArray, QString> specials{
            {"emdash", QStringLiteral("\u2014")},   {"endash", QStringLiteral("\u2013")},
            {"bullet", QStringLiteral("\u2022")},   {"lquote", QStringLiteral("\u2018")},
            {"rquote", QStringLiteral("\u2019")},   {"ldblquote", QStringLiteral("\u201C")},
            {"rdblquote", QStringLiteral("\u201D")}, {"emspace", QStringLiteral("\u2003")},
            {"enspace", QStringLiteral("\u2002")},  {"qmspace", QStringLiteral("\u2005")}};
        GroupState& s = state();
        if (const auto special = specials.constFind(word); special != specials.cend())
            textOut(*special);
        else if (word == "plain")
            s.resetCharacter();
        else if (word == "f" && hasParameter)
            s.font = parameter;
        else if (word == "fs" && parameter > 0)
            s.halfPoints = std::min(parameter, 3276);
        else if (word == "b")
            s.bold = on;
        else if (word == "i")
            s.italic = on;
        else if (word == "ulnone")
            s.underline = false;
        else if (word.startsWith("ul") && word != "ulc")
            s.underline = on;
        else if (word == "strike" || word == "striked")
            s.strike = on;
        else if (word == "cf")
            s.foreground = parameter;
        else if (word == "cb" || word == "highlight" || word == "chcbpat")
            s.background = parameter;
        else if (word == "super")
            s.verticalAlignment = QTextCharFormat::AlignSuperScript;
        else if (word == "sub")
            s.verticalAlignment = QTextCharFormat::AlignSubScript;
        else if (word == "nosupersub")
            s.verticalAlignment = QTextCharFormat::AlignNormal;
        else
            return false;
        return true;
    }

    void paragraphWord(const QByteArray& word, int parameter)
    {
        GroupState& s = state();
        if (word == "pard")
            s.resetParagraph();
        else if (word == "ql")
            s.alignment = Qt::AlignLeft;
        else if (word == "qr")
            s.alignment = Qt::AlignRight;
        else if (word == "qc")
            s.alignment = Qt::AlignHCenter;
        else if (word == "qj")
            s.alignment = Qt::AlignJustify;
        else if (word == "li")
            s.leftIndent = parameter;
        else if (word == "ri")
            s.rightIndent = parameter;
        else if (word == "fi")
            s.firstIndent = parameter;
        else if (word == "sb")
            s.spaceBefore = parameter;
        else if (word == "sa")
            s.spaceAfter = parameter;
        else if (word == "tx" && parameter > 0)
            s.tabs.append(QTextOption::Tab(parameter / twipsPerPixel, QTextOption::LeftTab));
    }

    void fontTableWord(const QByteArray& word, int parameter)
    {
        if (word == "f") {
            // A new \f begins an entry, and committing first finishes a previous entry that had no
            // ';'.
            commitFont();
            m_fontEntry = parameter;
        } else if (word == "fcharset") {
            m_fontCharset = parameter;
        }
    }

    void commitFont()
    {
        if (m_fontEntry < 0)
            return;
        // Font names are decoded with the document's code page in force at that moment. Each name
        // arrives with its ';', which is removed. For example, {\f1\fcharset204 Arial Cyr;} stores
        // entry 1 as "Arial Cyr" with code page 1251.
        QString family = decode(m_fontName, m_codePage).trimmed();
        if (family.endsWith(QLatin1Char(';')))
            family.chop(1);
        m_fonts.insert(m_fontEntry, {family, codePageOfCharset(m_fontCharset)});
        m_fontEntry = -1;
        m_fontCharset = 0;
        m_fontName.clear();
    }

    void colorTableWord(const QByteArray& word, int parameter)
    {
        // Components are clamped to 0..255. Only red, green or blue mark the colour as given.
        const int component = std::clamp(parameter, 0, 255);
        if (word == "red")
            m_color.setRed(component);
        else if (word == "green")
            m_color.setGreen(component);
        else if (word == "blue")
            m_color.setBlue(component);
        else
            return;
        m_colorGiven = true;
    }

    void textBytes(const QByteArray& bytes)
    {
        GroupState& s = state();
        if (s.destination == Destination::FontTable) {
            for (char c : bytes) {
                m_fontName.append(c);
                if (c == ';')
                    commitFont();
            }
        } else if (s.destination == Destination::ColorTable) {
            for (char c : bytes) {
                if (c != ';')
                    continue;
                // Each ';' ends an entry. An entry without components stays invalid and means the
                // default colour, so {\colortbl;\red255\green0\blue0;} makes index 0 the default
                // and index 1 red.
                m_colors.append(m_colorGiven ? m_color : QColor());
                m_color = QColor(Qt::black);
                m_colorGiven = false;
            }
        } else if (s.destination == Destination::Text) {
            for (char c : bytes) {
                if (m_skip > 0) {
                    --m_skip;
                    continue;
                }
                if (m_bytes.isEmpty())
                    m_bytesCodePage = codePage();
                m_bytes.append(c);
            }
        }
    }

    void unicodeCharacter(int code)
    {
        // Writers store code points above 32767 as negative numbers.
        const bool valid = code >= -32768 && code <= 65535;
        textOut(QString(valid ? QChar(char16_t(code < 0 ? code + 65536 : code)) : QChar(QChar::ReplacementCharacter)));
        m_skip = state().unicodeSkip;
    }

    int codePage() const
    {
        // The group's font applies, else the \deff font. The font's code page is used when its
        // charset gave one, otherwise the document's \ansicpg.
        const int font = current().font >= 0 ? current().font : m_defaultFont;
        const int fontCodePage = m_fonts.value(font).codePage;
        return fontCodePage > 0 ? fontCodePage : m_codePage;
    }

    void decodeBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QByteArray bytes = std::exchange(m_bytes, {});
        textOut(decode(bytes, m_bytesCodePage));
    }

    void textOut(const QString& text)
    {
        const QTextCharFormat format = charFormat();
        // Text in the same format gathers into one insertText call, and a change of format writes
        // out what came before.
        if (!m_text.isEmpty() && format != m_textFormat)
            flushText();
        m_textFormat = format;
        m_text += text;
    }

    void flushText()
    {
        if (m_text.isEmpty())
            return;
        m_cursor.insertText(std::exchange(m_text, {}), m_textFormat);
    }

    void endParagraph()
    {
        flushText();
        // The paragraph properties in force at \par apply to the paragraph it ends. The new block
        // starts with an empty block format and the current character format.
        m_cursor.setBlockFormat(blockFormat());
        m_breakBefore = false;
        m_cursor.insertBlock(QTextBlockFormat(), charFormat());
    }

    void setTabDistance(int twips)
    {
        QTextOption option = m_document.defaultTextOption();
        // \deftab720 gives a default tab distance of 48 pixels.
        option.setTabStopDistance(twips / twipsPerPixel);
        m_document.setDefaultTextOption(option);
    }

    QTextCharFormat charFormat() const
    {
        const GroupState& s = current();
        QTextCharFormat format;
        const QString family = m_fonts.value(s.font >= 0 ? s.font : m_defaultFont).family;
        if (!family.isEmpty())
            format.setFontFamilies({family});
        format.setFontPointSize(s.halfPoints / 2.0);
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        format.setFontStrikeOut(s.strike);
        format.setVerticalAlignment(s.verticalAlignment);
        // Colour index 0 is skipped, as are indices past the table and entries without components,
        // which leaves the foreground and background at their defaults.
        if (s.foreground > 0 && s.foreground < m_colors.size() && m_colors[s.foreground].isValid())
            format.setForeground(m_colors[s.foreground]);
        if (s.background > 0 && s.background < m_colors.size() && m_colors[s.background].isValid())
            format.setBackground(m_colors[s.background]);
        return format;
    }

    QTextBlockFormat blockFormat() const
    {
        const GroupState& s = current();
        QTextBlockFormat format;
        format.setAlignment(s.alignment);
        // Twips become pixels here: \li720 gives a 48-pixel margin and \fi-360 a first-line indent
        // of -24.
        format.setLeftMargin(s.leftIndent / twipsPerPixel);
        format.setRightMargin(s.rightIndent / twipsPerPixel);
        format.setTextIndent(s.firstIndent / twipsPerPixel);
        format.setTopMargin(s.spaceBefore / twipsPerPixel);
        format.setBottomMargin(s.spaceAfter / twipsPerPixel);
        if (!s.tabs.isEmpty())
            format.setTabPositions(s.tabs);
        if (m_breakBefore)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        return format;
    }

    QTextDocument& m_document;
    QTextCursor m_cursor;
    QList<GroupState> m_stack;
    // The number of opening braces beyond maxDepth that have not yet been closed.
    qsizetype m_ignoredDepth = 0;
    int m_skip = 0;
    int m_codePage = defaultCodePage;
    int m_defaultFont = 0;
    bool m_breakBefore = false;

    QHash<int, FontEntry> m_fonts;
    int m_fontEntry = -1;
    int m_fontCharset = 0;
    QByteArray m_fontName;

    QList<QColor> m_colors;
    QColor m_color = Qt::black;
    bool m_colorGiven = false;

    // Raw bytes not yet decoded, and the code page that was current when the first of them
    // arrived.
    QByteArray m_bytes;
    int m_bytesCodePage = defaultCodePage;
    QString m_text;
    QTextCharFormat m_textFormat;
};
} // namespace

void RtfReader::read(const QByteArray& rtf, QTextDocument& document)
{
    // Text is inserted through a cursor placed at the document's start, within a single edit
    // block.
    RtfParser(document).run(rtf);
}
