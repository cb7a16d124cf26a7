/*
 * Writes a whole Vorbis file in one call: three header packets first, then the audio, then the
 * closing of the encoder state. Samples pass through the analysis buffer, come back as blocks,
 * become packets in the bitrate manager and are gathered into pages by one Ogg stream, and
 * WritePage puts each page straight into the file.
 */
#pragma once
// Encodes interleaved float samples to an OGG Vorbis file with libvorbisenc, for tests that
// read real encoded files back.
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <string>
#include <vector>

class OggWriter {
public:
    OggWriter(int channels, int sampleRate) : channels_(channels), sampleRate_(sampleRate) {}

    bool Write(const std::string& path, const std::vector<float>& samples) const {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        vorbis_info info;
        vorbis_info_init(&info);
        vorbis_encode_init_vbr(&info, channels_, sampleRate_, 0.6f);
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        vorbis_dsp_state dsp;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block block;
        vorbis_block_init(&dsp, &block);
        ogg_stream_state stream;
        // The serial number only has to tell apart the logical streams within one file, and this
        // file has a single one.
        ogg_stream_init(&stream, 1);

        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        // The headers are flushed out here so that the audio begins on a fresh page, as Vorbis in
        // Ogg requires.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page)) WritePage(file, page);

        // Integer division drops an unfinished last frame: 7 samples in 2 channels make 3 frames.
        // The channel count must not be zero.
        const int frames = static_cast<int>(samples.size()) / channels_;
        // libvorbis takes one array per channel, so the interleaving is undone: with 2 channels,
        // sample 5 goes to buffer[1][2].
        float** buffer = vorbis_analysis_buffer(&dsp, frames);
        for (int f = 0; f < frames; ++f)
            for (int c = 0; c < channels_; ++c) buffer[c][f] = samples[f * channels_ + c];
        vorbis_analysis_wrote(&dsp, frames);
        vorbis_analysis_wrote(&dsp, 0);  // end of stream

        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) WritePage(file, page);
            }
        }
        while (ogg_stream_flush(&stream, &page)) WritePage(file, page);

        // The block and the analysis state were set up from info, so info is cleared last.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        return std::fclose(file) == 0;
    }

private:
    static void WritePage(std::FILE* file, const ogg_page& page) {
        std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file);
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file);
    }
    int channels_, sampleRate_;
};
