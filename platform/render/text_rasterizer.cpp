/*
 * Lays out styled text and draws it into images with SDL_ttf. Runs are cut into tokens,
 * LineBuilder fills lines with them, place turns the lines into measured segments with baselines
 * and heights, and renderRuns draws those segments. Measuring takes the same path without the
 * drawing, so its sizes match the layout that is drawn. Fonts are opened on demand and shared
 * through one FontSet, which must outlive any layout holding its font pointers. The drawing,
 * measuring and wrapping calls first check that the fonts are ready and the pixel sizes are in
 * range.
 */
#include "platform/render/text_rasterizer.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

struct Piece {
    std::string text;
    TextStyle style;
};

// Words, runs of spaces and line breaks. A word may change style in the middle ("Hel<b>lo</b>") and
// still wraps as one word, so it holds one piece per style.
struct Token {
    enum class Kind { Word, Space, Newline };
    Kind kind;
    std::vector<Piece> parts;
    // Read for line breaks only; words and spaces carry their styles in their parts.
    TextStyle style;
};

struct Line {
    std::vector<Piece> pieces;
    TextStyle emptyStyle;  // sets the height of a line with nothing on it
};

void appendPiece(std::vector<Piece>& pieces, std::string_view text, const TextStyle& style) {
    if (!pieces.empty() && pieces.back().style == style) {
        pieces.back().text.append(text);
    } else {
        pieces.push_back({std::string(text), style});
    }
}

// Works byte by byte, which suits UTF-8 because no byte of a multi-byte character equals a space,
// tab or line break. The last token is extended across run borders, so "Hel" and a bold "lo"
// become one word with two parts. Each line break gets a token of its own, which keeps blank
// lines.
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        for (char c : run.text) {
            // NUL would cut the text short inside SDL_ttf, and a carriage return draws as a box.
            if (c == '\0' || c == '\r') {
                continue;
            }
            if (c == '\n') {
                tokens.push_back({Token::Kind::Newline, {}, run.style});
                continue;
            }
            bool space = c == ' ' || c == '\t';
            Token::Kind kind = space ? Token::Kind::Space : Token::Kind::Word;
            if (tokens.empty() || tokens.back().kind != kind) {
                tokens.push_back({kind, {}, run.style});
            }
            // A tab counts as a single space.
            appendPiece(tokens.back().parts, space ? std::string_view(" ") : std::string_view(&c, 1),
                        run.style);
        }
    }
    return tokens;
}

// Bytes in the UTF-8 sequence starting at i; a broken sequence counts as one byte, so splitting a word
// never loops and never cuts a valid character.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0 is one byte, 110 two, 1110 three and 11110 four.
    // Anything else, such as a stray continuation byte, counts as one.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) {
        return 1;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return n;
}

// The code point of a whole UTF-8 sequence of 2 to 4 bytes, as utf8Length measured it.
char32_t decodeUtf8(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    // The lead byte gives its low 5, 4 or 3 bits and each further byte adds 6. For the bytes C3
    // A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 233, the code point of é.
    char32_t c = sequence.size() == 2 ? lead & 0x1F : sequence.size() == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < sequence.size(); ++k) {
        c = (c << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
    }
    return c;
}

std::string fontError(const std::string& path) {
    return "TextRasterizer: cannot open font " + path + " (" + TTF_GetError() +
           "); install the Debian package fonts-dejavu-core. Text will be blank";
}

bool sizeInRange(int size) {
    return size >= kMinTextPixelSize && size <= kMaxTextPixelSize;
}

// The open faces, one per weight and pixel size.
struct FontSet {
    std::string paths[2];
    // Set once SDL_ttf has started, even if no font opens, because the destructor must then call
    // TTF_Quit. `ready` asks for more: both faces opened as well.
    bool started = false;
    bool ready = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts;

    FontSet() = default;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    ~FontSet() {
        for (auto& [key, font] : fonts) {
            if (font != nullptr) {
                TTF_CloseFont(font);
            }
        }
        // SDL_ttf counts its users; this ends only our share, after our fonts are closed.
        if (started) {
            TTF_Quit();
        }
    }

    // Opened once per face and size; a failure is remembered so it is logged once.
    TTF_Font* font(const TextStyle& style) {
        // The index into `paths`: regular first, bold second. Colour is not part of the key, so
        // styles that differ only in colour share a font.
        int face = style.weight == FontWeight::Bold ? 1 : 0;
        auto key = std::make_pair(face, style.pixelSize);
        auto found = fonts.find(key);
        if (found != fonts.end()) {
            return found->second;
        }
        TTF_Font* opened = TTF_OpenFont(paths[face].c_str(), style.pixelSize);
        if (opened == nullptr) {
            Log::error(fontError(paths[face]));
        }
        fonts.emplace(key, opened);
        return opened;
    }

    // Gives 0 for empty text, a font that did not open or a failed measurement, so such text takes
    // no room in a line.
    int width(std::string_view text, const TextStyle& style) {
        TTF_Font* f = font(style);
        int w = 0;
        int h = 0;
        if (f == nullptr || text.empty() || TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) {
            return 0;
        }
        return w;
    }

    // Pieces are measured one by one and added up, as place does, so wrapping and drawing agree on
    // the width.
    int width(const std::vector<Piece>& pieces) {
        int total = 0;
        for (const Piece& piece : pieces) {
            total += width(piece.text, piece.style);
        }
        return total;
    }

    // Checked before any layout, so a bad size never reaches SDL_ttf.
    bool usable(const std::vector<TextRun>& runs, const TextStyle& base) {
        if (!ready) {
            return false;
        }
        bool sized = sizeInRange(base.pixelSize) &&
                     std::all_of(runs.begin(), runs.end(),
                                 [](const TextRun& run) { return sizeInRange(run.style.pixelSize); });
        if (!sized) {
            Log::warning("TextRasterizer: a pixel size is outside " + std::to_string(kMinTextPixelSize) +
                         ".." + std::to_string(kMaxTextPixelSize) +
                         "; pick one in that range. Nothing drawn");
        }
        return sized;
    }
};

// Greedy line filling: a word goes on the current line if it fits, else starts the next one.
class LineBuilder {
public:
    // A maxWidth of 0 or less turns wrapping off; lines then end only at line breaks in the text.
    LineBuilder(FontSet& fonts, const TextStyle& base, int maxWidth)
        : fonts_(fonts), base_(base), maxWidth_(std::max(0, maxWidth)) {
        current_.emptyStyle = base;
    }

    // Good for one call per builder, since the finished lines are moved out at the end.
    std::vector<Line> build(const std::vector<Token>& tokens) {
        for (const Token& token : tokens) {
            switch (token.kind) {
                case Token::Kind::Word:
                    addWord(token.parts);
                    break;
                case Token::Kind::Space:
                    addSpace(token.parts);
                    break;
                case Token::Kind::Newline:
                    // The blank line takes its height from the style in force at the line break,
                    // not from the base style.
                    current_.emptyStyle = token.style;
                    breakLine(false);
                    break;
            }
        }
        // A final line break does not open another line: "a\n" gives one line and "a\n\nb" three.
        // Empty text still gives one empty line, so it has a height.
        if (!current_.pieces.empty() || lines_.empty()) {
            lines_.push_back(std::move(current_));
        }
        return std::move(lines_);
    }

private:
    // Filling the line exactly still fits.
    bool overflows(int extra) const { return maxWidth_ > 0 && width_ + extra > maxWidth_; }

    // Spaces are held back until a word follows, because only then is it known whether they stay
    // on this line or fall at a wrap.
    void addSpace(const std::vector<Piece>& parts) {
        for (const Piece& piece : parts) {
            appendPiece(pendingSpaces_, piece.text, piece.style);
        }
    }

    void addWord(const std::vector<Piece>& parts) {
        int wordWidth = fonts_.width(parts);
        // Spaces that open a line the wrap made are dropped; spaces the text starts a line with are kept.
        bool keepSpaces = !(current_.pieces.empty() && afterWrap_);
        int spaceWidth = keepSpaces ? fonts_.width(pendingSpaces_) : 0;
        // With a limit of 100, a line at 60, a space of 5 and a word of 40, the total is 105, so
        // the word starts the next line without the space. A line holding only the text's leading
        // spaces is not broken here; a word too wide for the rest of it is split below instead.
        if (hasWord_ && overflows(spaceWidth + wordWidth)) {
            breakLine(true);
            keepSpaces = false;
            spaceWidth = 0;
        }
        if (keepSpaces) {
            append(pendingSpaces_, spaceWidth);
        }
        pendingSpaces_.clear();
        if (overflows(wordWidth)) {
            splitWord(parts);
        } else {
            append(parts, wordWidth);
        }
        hasWord_ = true;
    }

    // A word wider than the line is broken between characters; each line gets at least one.
    void splitWord(const std::vector<Piece>& parts) {
        std::vector<Piece> chunk;
        for (const Piece& part : parts) {
            for (std::size_t i = 0; i < part.text.size();) {
                std::size_t n = utf8Length(part.text, i);
                // The whole chunk is measured again with the new character, since kerning can make
                // it differ from the sum of single widths.
                std::vector<Piece> trial = chunk;
                appendPiece(trial, std::string_view(part.text).substr(i, n), part.style);
                bool lineEmpty = chunk.empty() && current_.pieces.empty();
                // The first character on an empty line is taken even if it is too wide; otherwise
                // the line would be closed with nothing on it.
                if (!lineEmpty && overflows(fonts_.width(trial))) {
                    append(chunk, fonts_.width(chunk));
                    breakLine(true);
                    chunk.clear();
                    appendPiece(chunk, std::string_view(part.text).substr(i, n), part.style);
                } else {
                    chunk = std::move(trial);
                }
                i += n;
            }
        }
        // The last chunk stays on the open line, so the next word can follow it.
        append(chunk, fonts_.width(chunk));
    }

    // `width` must be the measured width of `pieces`; it is passed in so that callers need not
    // measure twice.
    void append(const std::vector<Piece>& pieces, int width) {
        for (const Piece& piece : pieces) {
            appendPiece(current_.pieces, piece.text, piece.style);
        }
        width_ += width;
    }

    // Trailing spaces are dropped at every line end, so alignment sees only the visible text.
    void breakLine(bool wrapped) {
        lines_.push_back(std::move(current_));
        // The old line was moved from, so a fresh one is set, with the base style for its height
        // until a line break says otherwise.
        current_ = Line{{}, base_};
        width_ = 0;
        hasWord_ = false;
        afterWrap_ = wrapped;
        pendingSpaces_.clear();
    }

    FontSet& fonts_;
    TextStyle base_;
    int maxWidth_;
    std::vector<Line> lines_;
    Line current_;
    std::vector<Piece> pendingSpaces_;
    // Width of what is already on the current line; pending spaces are not counted.
    int width_ = 0;
    bool hasWord_ = false;
    // Whether the current line began at a wrap rather than at a line break or the start of the
    // text.
    bool afterWrap_ = false;
};

struct Segment {
    std::string text;
    Color color;
    // Borrowed from the FontSet, which closes it.
    TTF_Font* font;
    int width;
};

struct PlacedLine {
    std::vector<Segment> segments;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

struct Layout {
    std::vector<PlacedLine> lines;
    int width = 0;
    int height = 0;
};

// Finds the size of each line and of the whole text. Pieces whose font cannot be opened are left
// out, and a line with no segments takes its height from its empty style.
Layout place(FontSet& fonts, const std::vector<Line>& lines) {
    Layout layout;
    for (const Line& line : lines) {
        PlacedLine placed;
        int descent = 0;
        auto grow = [&](TTF_Font* font) {
            placed.ascent = std::max(placed.ascent, TTF_FontAscent(font));
            // SDL_ttf gives the descent as a negative number below the baseline, so it is negated.
            descent = std::max(descent, -TTF_FontDescent(font));
            placed.height = std::max(placed.height, TTF_FontLineSkip(font));
        };
        for (const Piece& piece : line.pieces) {
            TTF_Font* font = fonts.font(piece.style);
            if (font == nullptr) {
                continue;
            }
            int width = fonts.width(piece.text, piece.style);
            placed.segments.push_back({piece.text, piece.style.color, font, width});
            placed.width += width;
            grow(font);
        }
        if (placed.segments.empty()) {
            if (TTF_Font* font = fonts.font(line.emptyStyle)) {
                grow(font);
            }
        }
        // Mixed sizes can need more than the largest line skip: fonts with ascent, descent and
        // skip of 20, 5, 25 and 12, 8, 20 need 20 + 8 = 28.
        placed.height = std::max(placed.height, placed.ascent + descent);
        layout.width = std::max(layout.width, placed.width);
        layout.height += placed.height;
        layout.lines.push_back(std::move(placed));
    }
    return layout;
}

// SDL_ttf draws the glyph coverage; the colour is applied here in float so alpha stays exact.
void drawSegment(Image& image, const Segment& segment, int left, int top) {
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended(segment.font, segment.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (drawn == nullptr) {
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    // The converted surface is a separate copy, so the first can go before the check below, and no
    // path leaks it.
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) {
        Log::error(std::string("TextRasterizer: cannot convert a text surface: ") + SDL_GetError());
        return;
    }
    if (SDL_LockSurface(rgba) == 0) {
        const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, as a surface may pad them beyond four bytes a pixel.
            const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                // RGBA32 puts alpha in the fourth byte on either byte order. The text was drawn in
                // white, so that byte alone holds the glyph's shape.
                std::uint8_t coverage = row[x * 4 + 3];
                if (coverage != 0) {
                    image.blendPixel(left + x, top + y, segment.color, coverage / 255.0f);
                }
            }
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
}

Layout layOut(FontSet& fonts, const std::vector<TextRun>& runs, const TextStyle& base, int maxWidth) {
    return place(fonts, LineBuilder(fonts, base, maxWidth).build(tokenize(runs)));
}

}  // namespace

struct TextRasterizer::Impl : FontSet {};

TextRasterizer::TextRasterizer() : TextRasterizer(kRegularFontPath, kBoldFontPath) {}

// The paths are set before the probing below, because font() reads them. If SDL_ttf does not
// start, the object still exists but stays not ready, and its images come out empty.
TextRasterizer::TextRasterizer(std::string regularFontPath, std::string boldFontPath)
    : impl_(std::make_unique<Impl>()) {
    impl_->paths[0] = std::move(regularFontPath);
    impl_->paths[1] = std::move(boldFontPath);
    if (TTF_Init() != 0) {
        Log::error(std::string("TextRasterizer: SDL_ttf did not start (") + TTF_GetError() +
                   "); text will be blank");
        return;
    }
    impl_->started = true;
    // Opens both faces at the default size, so a missing file is logged now rather than at the
    // first text drawn.
    TextStyle probe;
    bool regular = impl_->font(probe) != nullptr;
    probe.weight = FontWeight::Bold;
    bool bold = impl_->font(probe) != nullptr;
    impl_->ready = regular && bold;
}

// Defined here, where Impl is complete, because destroying the unique_ptr needs the full type.
TextRasterizer::~TextRasterizer() = default;

bool TextRasterizer::ready() const {
    return impl_->ready;
}

std::string TextRasterizer::withoutMissingGlyphs(std::string_view text, FontWeight weight) {
    TextStyle style;
    style.weight = weight;
    TTF_Font* font = impl_->ready ? impl_->font(style) : nullptr;
    if (font == nullptr) {
        return std::string(text);
    }
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8Length(text, i);
        const std::string_view sequence = text.substr(i, n);
        // Single bytes are kept without a lookup, both ASCII, line breaks included, and bytes of
        // broken sequences. Longer sequences stay only if the font has their glyph.
        if (n == 1 || TTF_GlyphIsProvided32(font, decodeUtf8(sequence)) != 0) {
            kept.append(sequence);
        }
        i += n;
    }
    return kept;
}

Image TextRasterizer::render(std::string_view text, const TextStyle& style) {
    return renderWrapped(text, style, 0, TextAlign::Left);
}

// The width is that of the widest line, which can be less than maxWidth, whereas an image drawn
// with the same limit is at least maxWidth wide.
glm::ivec2 TextRasterizer::measure(std::string_view text, const TextStyle& style, int maxWidth) {
    std::vector<TextRun> runs{{std::string(text), style}};
    if (!impl_->usable(runs, style)) {
        return {0, 0};
    }
    Layout layout = layOut(*impl_, runs, style, maxWidth);
    return {layout.width, layout.height};
}

// Returns the text of each line as layout sees it: tabs have become spaces, and spaces at line
// ends are gone.
std::vector<std::string> TextRasterizer::wrap(std::string_view text, const TextStyle& style, int maxWidth) {
    std::vector<TextRun> runs{{std::string(text), style}};
    if (!impl_->usable(runs, style)) {
        return {};
    }
    std::vector<std::string> out;
    for (const Line& line : LineBuilder(*impl_, style, maxWidth).build(tokenize(runs))) {
        std::string joined;
        for (const Piece& piece : line.pieces) {
            joined += piece.text;
        }
        out.push_back(std::move(joined));
    }
    return out;
}

Image TextRasterizer::renderWrapped(std::string_view text, const TextStyle& style, int maxWidth,
                                    TextAlign align) {
    return renderRuns({{std::string(text), style}}, style, align, maxWidth);
}

Image TextRasterizer::renderRich(std::string_view markup, const TextStyle& base, TextAlign align,
                                 int maxWidth) {
    return renderRuns(parseRichText(markup, base), base, align, maxWidth);
}

glm::ivec2 TextRasterizer::measureRich(std::string_view markup, const TextStyle& base, int maxWidth) {
    std::vector<TextRun> runs = parseRichText(markup, base);
    if (!impl_->usable(runs, base)) {
        return {0, 0};
    }
    Layout layout = layOut(*impl_, runs, base, maxWidth);
    return {layout.width, layout.height};
}

Image TextRasterizer::renderRuns(const std::vector<TextRun>& runs, const TextStyle& base, TextAlign align,
                                 int maxWidth) {
    if (!impl_->usable(runs, base)) {
        return {};
    }
    Layout layout = layOut(*impl_, runs, base, maxWidth);
    // Alignment works within the full limit: with maxWidth 200 and a centred line of 100, the
    // image is 200 wide and the line starts at 50. Without a limit the widest line sets the width.
    int width = std::max(layout.width, maxWidth);
    if (layout.width == 0 || layout.height == 0) {
        return {};
    }
    Image image(width, layout.height);
    int top = 0;
    for (const PlacedLine& line : layout.lines) {
        int spare = width - line.width;
        int x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? spare / 2 : spare;
        for (const Segment& segment : line.segments) {
            // Puts all segments on one baseline: on a line with ascent 20, a segment with ascent
            // 12 starts 8 pixels lower.
            drawSegment(image, segment, x, top + line.ascent - TTF_FontAscent(segment.font));
            x += segment.width;
        }
        top += line.height;
    }
    return image;
}

}  // namespace engine
