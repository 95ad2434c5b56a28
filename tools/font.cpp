// The bitmap font: an 8 x 16 console font (PSF 1 or 2, gzip-compressed as Debian ships them) cut
// into the game's 16 x 6 grid of the codes 32 to 126, white with a one-pixel shadow so it stays
// readable over stars and the red knock-out tint.

#include "content.h"
#include "draw.h"
#include "generator.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Gen {
namespace {

std::vector<unsigned char> read_gz(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot open font " + path);
    std::vector<unsigned char> out;
    unsigned char buf[16384];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    gzclose(f);
    if (n < 0) throw std::runtime_error("cannot decompress font " + path);
    return out;
}

struct Psf {
    int width = 0, height = 0, glyph_bytes = 0;
    const unsigned char* glyphs = nullptr;
    int count = 0;
    std::map<unsigned, int> by_code;  // Unicode code point -> glyph index

    bool pixel(int glyph, int x, int y) const {
        const int row_bytes = (width + 7) / 8;
        const unsigned char* g = glyphs + static_cast<size_t>(glyph) * glyph_bytes;
        return g[y * row_bytes + x / 8] & (0x80 >> (x % 8));
    }
    // The glyph that the font's Unicode table gives a code; fonts without a table are in code order.
    int glyph_for(unsigned code) const {
        if (by_code.empty()) return static_cast<int>(code) < count ? static_cast<int>(code) : -1;
        auto it = by_code.find(code);
        return it == by_code.end() ? -1 : it->second;
    }
};

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

Psf parse_psf(const std::vector<unsigned char>& d) {
    Psf f;
    auto need = [&d](size_t n) {
        if (d.size() < n) throw std::runtime_error("console font is truncated");
    };
    need(4);
    size_t table = 0;
    bool utf8_table = false, has_table = false;
    if (d[0] == 0x36 && d[1] == 0x04) {  // PSF 1
        f.width = 8;
        f.height = d[3];
        f.glyph_bytes = f.height;
        f.count = d[2] & 1 ? 512 : 256;
        has_table = d[2] & 2;
        f.glyphs = d.data() + 4;
        table = 4 + static_cast<size_t>(f.count) * f.glyph_bytes;
    } else if (le32(d.data()) == 0x864AB572u) {  // PSF 2
        need(32);
        const uint32_t header = le32(&d[8]), flags = le32(&d[12]);
        f.count = static_cast<int>(le32(&d[16]));
        f.glyph_bytes = static_cast<int>(le32(&d[20]));
        f.height = static_cast<int>(le32(&d[24]));
        f.width = static_cast<int>(le32(&d[28]));
        has_table = flags & 1;
        utf8_table = true;
        f.glyphs = d.data() + header;
        table = header + static_cast<size_t>(f.count) * f.glyph_bytes;
    } else {
        throw std::runtime_error("not a PSF console font");
    }
    need(table);
    if (!has_table) return f;

    // Each glyph's entry lists its code points, then optional sequences, then a terminator.
    size_t p = table;
    for (int g = 0; g < f.count && p < d.size(); ++g) {
        bool in_sequence = false;
        while (p < d.size()) {
            unsigned cp;
            if (utf8_table) {
                const unsigned char c = d[p];
                if (c == 0xFF) { ++p; break; }
                if (c == 0xFE) { ++p; in_sequence = true; continue; }
                int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
                cp = extra ? c & (0x3F >> extra) : c;
                ++p;
                for (; extra > 0 && p < d.size(); --extra) cp = cp << 6 | (d[p++] & 0x3F);
            } else {
                if (p + 1 >= d.size()) { p = d.size(); break; }
                cp = d[p] | d[p + 1] << 8;
                p += 2;
                if (cp == 0xFFFF) break;
                if (cp == 0xFFFE) { in_sequence = true; continue; }
            }
            if (!in_sequence) f.by_code.emplace(cp, g);
        }
    }
    return f;
}

}  // namespace

cairo_surface_t* make_font(const std::string& psf_gz_path) {
    const std::vector<unsigned char> data = read_gz(psf_gz_path);
    const Psf font = parse_psf(data);
    constexpr int GW = Content::kGlyphWidth, GH = Content::kGlyphHeight;
    if (font.width != GW || font.height != GH)
        throw std::runtime_error("console font must be 8 x 16: " + psf_gz_path);

    cairo_surface_t* s = new_surface(Content::kFontWidth, Content::kFontHeight);
    cairo_surface_flush(s);
    unsigned char* pixels = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto at = [&](int x, int y) -> uint32_t& { return reinterpret_cast<uint32_t*>(pixels + y * stride)[x]; };

    constexpr uint32_t kInk = 0xFFFFFFFF, kShadow = 0xB0000000;  // premultiplied ARGB
    for (int code = Content::kFirstGlyph; code <= Content::kLastGlyph; ++code) {
        const int g = font.glyph_for(static_cast<unsigned>(code));
        if (g < 0) throw std::runtime_error("console font lacks character " + std::to_string(code));
        const int ox = Content::glyph_x(code), oy = Content::glyph_y(code);
        // shadow first, one pixel down and right, only where it stays in the cell
        for (int y = 0; y < GH; ++y)
            for (int x = 0; x < GW; ++x)
                if (font.pixel(g, x, y) && x + 1 < GW && y + 1 < GH) at(ox + x + 1, oy + y + 1) = kShadow;
        for (int y = 0; y < GH; ++y)
            for (int x = 0; x < GW; ++x)
                if (font.pixel(g, x, y)) at(ox + x, oy + y) = kInk;
    }
    // The game sizes its words by their capitals' height, so a font whose capitals differ would be
    // drawn too small or too large.
    for (const char sample : {'H', '0'}) {
        const int g = font.glyph_for(static_cast<unsigned char>(sample));
        int top = GH, bottom = -1;
        for (int y = 0; y < GH; ++y)
            for (int x = 0; x < GW; ++x)
                if (font.pixel(g, x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
        if (bottom - top + 1 != Content::kCapitalHeight)
            throw std::runtime_error(std::string("console font's '") + sample + "' is not " +
                                     std::to_string(Content::kCapitalHeight) + " rows tall: " + psf_gz_path);
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace Gen
