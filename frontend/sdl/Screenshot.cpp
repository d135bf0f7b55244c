/*
 * Copies a renderer's pixels into a surface, encodes that as PNG in memory and then writes the
 * bytes to disk. Save and SaveSurface both end in WritePng, which runs EncodePng and then
 * WriteFile. The Sink functions are the callbacks through which SDL_image fills a MemorySink.
 * Because encoding finishes before the file is opened, a picture that cannot be encoded leaves an
 * existing file untouched.
 */
#include "frontend/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace ZoneControl::Frontend::Sdl {
namespace {

// An SDL stream that collects what is written to it in memory.
struct MemorySink {
    std::vector<unsigned char> bytes;
    // The position of the next write. A seek may put it past the end of `bytes`; the next write
    // then fills the gap with zeros.
    std::size_t at = 0;
};

// Relies on EncodePng having stored the sink's address in data1 before any callback runs.
MemorySink& SinkOf(SDL_RWops* context) {
    return *static_cast<MemorySink*>(context->hidden.unknown.data1);
}

Sint64 SDLCALL SinkSize(SDL_RWops* context) {
    return static_cast<Sint64>(SinkOf(context).bytes.size());
}

Sint64 SDLCALL SinkSeek(SDL_RWops* context, Sint64 offset, int whence) {
    MemorySink& sink = SinkOf(context);
    // The base stays 0 for RW_SEEK_SET. With 100 bytes held, an offset of -4 from RW_SEEK_END
    // leads to 96.
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) {
        base = static_cast<Sint64>(sink.at);
    } else if (whence == RW_SEEK_END) {
        base = static_cast<Sint64>(sink.bytes.size());
    }
    const Sint64 target = base + offset;
    if (target < 0) {
        // SDL_SetError returns -1, which is how a seek reports failure; the position stays as it
        // was.
        return SDL_SetError("seek before the start");
    }
    sink.at = static_cast<std::size_t>(target);
    return target;
}

// The sink is for writing only, so a read reports that it got no objects.
size_t SDLCALL SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t SDLCALL SinkWrite(SDL_RWops* context, const void* data, size_t size, size_t count) {
    MemorySink& sink = SinkOf(context);
    const std::size_t length = size * count;
    if (length == 0) {
        return 0;
    }
    // Grows only by what is lacking, since a write after a seek back may overlap older bytes. With
    // 10 bytes held and the position at 8, writing 4 resizes to 12: two are replaced and two
    // added.
    if (sink.bytes.size() < sink.at + length) {
        sink.bytes.resize(sink.at + length);
    }
    std::memcpy(sink.bytes.data() + sink.at, data, length);
    sink.at += length;
    // SDL expects the number of objects written, not of bytes.
    return count;
}

// There is nothing to release: the sink is a local of EncodePng, which also frees the stream.
int SDLCALL SinkClose(SDL_RWops*) {
    return 0;
}

// The surface as PNG bytes; false, with the reason in `error`, when it cannot be encoded.
bool EncodePng(SDL_Surface* surface, std::vector<unsigned char>& png, std::string& error) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        error = SDL_GetError();
        return false;
    }
    MemorySink sink;
    stream->size = SinkSize;
    stream->seek = SinkSeek;
    stream->read = SinkRead;
    stream->write = SinkWrite;
    stream->close = SinkClose;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &sink;
    // The 0 tells SDL_image not to close the stream, which is still ours to free.
    const bool encoded = IMG_SavePNG_RW(surface, stream, 0) == 0;
    // Freed before the result is examined, so both outcomes release it.
    SDL_FreeRW(stream);
    if (!encoded) {
        error = std::string("cannot make the PNG: ") + IMG_GetError();
        return false;
    }
    png = std::move(sink.bytes);
    return true;
}

// Writes the file where it is and nowhere else: a folder that is not there is a mistake in
// the path, not something to make. Every write and the close are checked, so a full disk
// is a failure and not a short file reported as written.
bool WriteFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes,
               std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered and sets the fail bit if that fails. An earlier
    // failed write keeps its bit set, so one test afterwards covers both.
    out.close();
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool Screenshot::Save(SDL_Renderer* renderer, const std::filesystem::path& file,
                      std::string& error) {
    int width = 0;
    int height = 0;
    // The order matters: the size is filled in by the query before it is tested.
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 ||
        height <= 0) {
        error = "no picture to save";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    bool saved = false;
    // The format matches the surface's, and the pitch gives the real distance between its rows in
    // bytes.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
    } else {
        saved = WritePng(surface, file, error);
    }
    // Reached whether or not the read and the write worked, which is why failures above set
    // `error` instead of returning.
    SDL_FreeSurface(surface);
    return saved;
}

bool Screenshot::WritePng(SDL_Surface* surface, const std::filesystem::path& file,
                          std::string& error) {
    std::vector<unsigned char> png;
    return EncodePng(surface, png, error) && WriteFile(file, png, error);
}

bool Screenshot::SaveSurface(SDL_Surface* surface, const std::filesystem::path& file,
                             std::string& error) {
    // A bare file name has no parent, so there is no folder to make.
    if (file.has_parent_path()) {
        std::error_code ignored;
        // The result can be ignored: if the folder is still missing, WriteFile cannot open the
        // file and reports that.
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    return WritePng(surface, file, error);
}

}  // namespace ZoneControl::Frontend::Sdl
