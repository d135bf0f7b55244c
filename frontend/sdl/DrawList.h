#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace ZoneControl::Frontend::Sdl {

// The drawing operations of one frame, kept instead of sent at once, so a frame can be
// compared with the one before it: a frame identical to the last one drawn need not be drawn
// at all, and on a target that keeps its pixels (SDL's software renderer) only the region
// where two frames differ is drawn again, the whole list clipped to it.
class DrawList {
public:
    struct Command {
        enum class Kind : std::uint8_t { Clear, Fill, Copy, Geometry };
        Kind kind = Kind::Fill;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color color{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        bool hasSource = false;
        bool wholeOutput = false;  // a copy onto the whole output
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        SDL_Rect target{};
        double angle = 0.0;
        int firstVertex = 0;
        int vertexCount = 0;
        // For a texture whose pixels change in place: their version, and where (in output
        // pixels) they changed since the version before it.
        std::uint64_t stamp = 0;
        SDL_Rect changed{};
        // The output pixels it may touch, within the output.
        SDL_Rect bounds{};
        // Clipping would draw it differently (a scaled or turned copy, a triangle fan): a
        // region repainted must hold it whole.
        bool wholeOnly = false;
    };

    // An empty list for an output of that size.
    void Reset(int width, int height);

    void Clear(SDL_Color color);
    void Fill(const SDL_Rect& pixels, SDL_Color color, SDL_BlendMode blend);
    // The texture tinted by `color` onto `target` (the whole output when null).
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* target, SDL_Color color,
              SDL_BlendMode blend, SDL_RendererFlip flip = SDL_FLIP_NONE, double angle = 0.0);
    // A copy of a texture drawn into between frames: `stamp` its version, `changed` where
    // it changed since the version before (null: anywhere).
    void CopyChanging(SDL_Texture* texture, std::uint64_t stamp, const SDL_Rect* changed);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count);

    // Sends every command to `renderer`, clipped to `clip` when given.
    void Draw(SDL_Renderer* renderer, const SDL_Rect* clip = nullptr) const;

    // Where the pixels `after` draws may differ from those `before` drew, as rectangles that
    // do not overlap: none when the two are the same, the whole output when they cannot be
    // compared. Each holds whatever is drawn only whole and reaches into it.
    static std::vector<SDL_Rect> Difference(const DrawList& before, const DrawList& after);

    std::size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Command>& commands() const { return commands_; }

private:
    void Add(Command command);
    void Run(SDL_Renderer* renderer, const Command& command, bool clipped) const;
    SDL_Rect Output() const { return {0, 0, width_, height_}; }
    bool Same(const DrawList& other, const Command& mine, const Command& theirs) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace ZoneControl::Frontend::Sdl
