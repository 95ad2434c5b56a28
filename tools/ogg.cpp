// Ogg Vorbis output through libvorbisenc and libogg directly, so the stream serial number is ours
// to fix and the same music always gives the same file.

#include "generator.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace Gen {

// Both channels must have the same length, as only the left one is measured. All encoder state is
// local, because the generator runs this on several threads at once, each with its own path.
void write_ogg(const Track& track, int serial, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());

    vorbis_info vi;
    vorbis_info_init(&vi);
    // Two channels at variable bitrate, quality 0.45; a nonzero result means the encoder rejected
    // the combination.
    if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, 0.45f)) throw std::runtime_error("vorbis encoder refused its settings");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", track.name.c_str());
    vorbis_comment_add_tag(&vc, "ARTIST", "Vostrik");
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_page og;
    // A page only points into memory that libogg owns and reuses, so it is written out before the
    // next call on the stream.
    auto write_page = [&out](const ogg_page& p) {
        out.write(reinterpret_cast<const char*>(p.header), p.header_len);
        out.write(reinterpret_cast<const char*>(p.body), p.body_len);
    };

    ogg_packet header, comments, codebooks;
    // A Vorbis stream must begin with these three packets in this order, or a decoder cannot read
    // the audio.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og)) write_page(og);  // audio starts on a fresh page

    // Encodes whatever blocks the buffered samples already fill. Only full pages are written here;
    // a partial one waits for more packets or for the final flush.
    auto drain = [&] {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) write_page(og);
            }
        }
    };

    constexpr size_t kChunk = 4096;
    const size_t n = track.left.size();
    for (size_t at = 0; at < n; at += kChunk) {
        const size_t count = std::min(kChunk, n - at);
        float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(count));
        std::copy_n(track.left.begin() + at, count, buf[0]);
        std::copy_n(track.right.begin() + at, count, buf[1]);
        vorbis_analysis_wrote(&vd, static_cast<int>(count));
        drain();
    }
    // A count of zero marks the end of the input, so the encoder releases its last samples and
    // flags the final packet.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og)) write_page(og);

    // Teardown runs in the reverse order of setup, since the block refers to the DSP state and
    // that to the info.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace Gen
