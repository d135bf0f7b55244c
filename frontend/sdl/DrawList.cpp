/*
 * Records a frame's drawing commands so that they can be compared with another frame's before they
 * reach the renderer. Reset starts a frame, the recording methods append commands in drawing
 * order, and Draw replays them, optionally inside one clip rectangle. Difference compares two
 * lists and returns the rectangles where their pictures may differ. That comparison rests on the
 * bounds stored with a command, which must cover every pixel it can touch within the output.
 * Textures are held as plain pointers, so they must still exist when the list is drawn.
 */
#include "frontend/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZoneControl::Frontend::Sdl {
namespace {

bool Equal(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Equal(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Empty(const SDL_Rect& rect) {
    return rect.w <= 0 || rect.h <= 0;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Gives an empty rectangle when the two do not overlap, so a command off the output ends up with
// empty bounds.
SDL_Rect Within(const SDL_Rect& rect, const SDL_Rect& output) {
    SDL_Rect result{};
    return SDL_IntersectRect(&rect, &output, &result) ? result : SDL_Rect{};
}

// The parts of `a` outside `b`, as up to four rectangles.
void AddOutside(const SDL_Rect& a, const SDL_Rect& b, std::vector<SDL_Rect>& out) {
    SDL_Rect common{};
    // With nothing in common, all of `a` is outside, even when `a` itself is empty.
    if (!SDL_IntersectRect(&a, &b, &common)) {
        out.push_back(a);
        return;
    }
    const auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) {
            out.push_back({x, y, w, h});
        }
    };
    // The strips above and below take the full width, and those at the sides just the common
    // height, so the parts do not overlap. For a = (0, 0, 10, 10) and b = (4, 0, 10, 10) the
    // common part is (4, 0, 6, 10), and the one strip left with any size is (0, 0, 4, 10).
    add(a.x, a.y, a.w, common.y - a.y);                                               // above
    add(a.x, common.y + common.h, a.w, a.y + a.h - (common.y + common.h));            // below
    add(a.x, common.y, common.x - a.x, common.h);                                     // left
    add(common.x + common.w, common.y, a.x + a.w - (common.x + common.w), common.h);  // right
}

// Two fills of one colour differ only where one covers a pixel and the other does not.
bool SameFillElsewhere(const DrawList::Command& a, const DrawList::Command& b) {
    return a.kind == DrawList::Command::Kind::Fill && b.kind == a.kind && a.blend == b.blend &&
           Equal(a.color, b.color);
}

}  // namespace

// The size must be set before recording, because the bounds of later commands are cut to it.
// Vertices go together with the commands that index into them.
void DrawList::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    commands_.clear();
    vertices_.clear();
}

void DrawList::Add(Command command) {
    commands_.push_back(command);
}

void DrawList::Clear(SDL_Color color) {
    Command command;
    command.kind = Command::Kind::Clear;
    command.color = color;
    // Run clears with full alpha, so the recorded colour says the same and two clears that differ
    // in alpha alone compare equal.
    command.color.a = 255;
    command.bounds = Output();
    Add(command);
}

void DrawList::Fill(const SDL_Rect& pixels, SDL_Color color, SDL_BlendMode blend) {
    Command command;
    command.kind = Command::Kind::Fill;
    command.color = color;
    command.blend = blend;
    // The target stays as given for drawing, while the bounds keep just the part on the output for
    // comparing.
    command.target = pixels;
    command.bounds = Within(pixels, Output());
    Add(command);
}

// Copies both rectangles into the command, so the caller's pointers need not outlive the call. A
// null source means the whole texture and a null target the whole output; the two flags remember
// this for Run.
void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* target,
                    SDL_Color color, SDL_BlendMode blend, SDL_RendererFlip flip, double angle) {
    Command command;
    command.kind = Command::Kind::Copy;
    command.texture = texture;
    command.color = color;
    command.blend = blend;
    command.flip = flip;
    command.angle = angle;
    command.hasSource = source != nullptr;
    command.wholeOutput = target == nullptr;
    command.target = target ? *target : Output();
    int w = 0;
    int h = 0;
    if (source) {
        command.source = *source;
        w = source->w;
        h = source->h;
    } else {
        // Without a source rectangle the texture's own size tells whether the copy is scaled.
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    }
    SDL_Rect reach = command.target;
    if (angle != 0.0) {
        // Any turn stays within the circle through the corners.
        const int radius = static_cast<int>(
            std::ceil(std::hypot(static_cast<double>(reach.w), static_cast<double>(reach.h)) / 2));
        const int cx = reach.x + reach.w / 2;
        const int cy = reach.y + reach.h / 2;
        reach = {cx - radius - 1, cy - radius - 1, 2 * radius + 2, 2 * radius + 2};
    }
    command.bounds = Within(reach, Output());
    // A turned, flipped or scaled copy is marked so that Difference widens a dirty rectangle to
    // take in all of its bounds. A plain copy at its own size may be cut anywhere.
    command.wholeOnly =
        angle != 0.0 || flip != SDL_FLIP_NONE || w != command.target.w || h != command.target.h;
    Add(command);
}

// Records a copy over the whole output of a texture whose pixels change between frames. The stamp
// is the version of those pixels, and `changed` tells where they differ from the version just
// before; null means anywhere.
void DrawList::CopyChanging(SDL_Texture* texture, std::uint64_t stamp, const SDL_Rect* changed) {
    Copy(texture, nullptr, nullptr, SDL_Color{255, 255, 255, 255}, SDL_BLENDMODE_NONE);
    // Copy has just appended its command, so the last one is the one to complete. The reference
    // holds until the next command is added.
    Command& command = commands_.back();
    command.stamp = stamp;
    command.changed = changed ? Within(*changed, Output()) : Output();
}

void DrawList::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
    if (count <= 0) {
        return;
    }
    Command command;
    command.kind = Command::Kind::Geometry;
    command.texture = texture;
    command.blend = SDL_BLENDMODE_BLEND;
    // An index rather than a pointer, since the shared vertex array may move as it grows.
    command.firstVertex = static_cast<int>(vertices_.size());
    command.vertexCount = count;
    float left = vertices[0].position.x;
    float right = left;
    float top = vertices[0].position.y;
    float bottom = top;
    for (int i = 0; i < count; ++i) {
        vertices_.push_back(vertices[i]);
        left = std::min(left, vertices[i].position.x);
        right = std::max(right, vertices[i].position.x);
        top = std::min(top, vertices[i].position.y);
        bottom = std::max(bottom, vertices[i].position.y);
    }
    // Rounds outwards and adds a pixel on each side, so edge pixels stay inside the bounds. A
    // shape from 10.4 to 20.2 gives x0 = 9 and x1 = 22, a width of 13.
    const int x0 = static_cast<int>(std::floor(left)) - 1;
    const int y0 = static_cast<int>(std::floor(top)) - 1;
    const int x1 = static_cast<int>(std::ceil(right)) + 1;
    const int y1 = static_cast<int>(std::ceil(bottom)) + 1;
    command.bounds = Within({x0, y0, x1 - x0, y1 - y0}, Output());
    command.wholeOnly = true;
    Add(command);
}

// Sets the draw state a command needs before drawing it, so the result does not depend on the
// colour, blend mode or texture tint left by the command before.
void DrawList::Run(SDL_Renderer* renderer, const Command& command, bool clipped) const {
    const SDL_Color& c = command.color;
    switch (command.kind) {
        case Command::Kind::Clear:
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
            // A clear ignores the clip rectangle; a fill of the output keeps to it.
            if (clipped) {
                SDL_RenderFillRect(renderer, nullptr);
            } else {
                SDL_RenderClear(renderer);
            }
            break;
        case Command::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, command.blend);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, &command.target);
            break;
        case Command::Kind::Copy: {
            // Tint, alpha and blend mode belong to the texture, and one texture may serve several
            // commands with different values.
            SDL_SetTextureColorMod(command.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(command.texture, c.a);
            SDL_SetTextureBlendMode(command.texture, command.blend);
            const SDL_Rect* source = command.hasSource ? &command.source : nullptr;
            const SDL_Rect* target = command.wholeOutput ? nullptr : &command.target;
            if (command.flip == SDL_FLIP_NONE && command.angle == 0.0) {
                SDL_RenderCopy(renderer, command.texture, source, target);
            } else {
                SDL_RenderCopyEx(renderer, command.texture, source, target, command.angle, nullptr,
                                 command.flip);
            }
            break;
        }
        case Command::Kind::Geometry:
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            // Geometry may come without a texture; its colours are then those of the vertices.
            // With one, the tint is put back to neutral, since an earlier copy may have changed
            // it.
            if (command.texture) {
                SDL_SetTextureBlendMode(command.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(command.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(command.texture, 255);
            }
            SDL_RenderGeometry(renderer, command.texture, vertices_.data() + command.firstVertex,
                               command.vertexCount, nullptr, 0);
            break;
    }
}

// Replays the whole list even for a small clip, because commands blend with what lies under them
// and need it drawn first. The clip is taken off again at the end.
void DrawList::Draw(SDL_Renderer* renderer, const SDL_Rect* clip) const {
    if (clip) {
        SDL_RenderSetClipRect(renderer, clip);
    }
    for (const Command& command : commands_) {
        Run(renderer, command, clip != nullptr);
    }
    if (clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

// `mine` must belong to this list and `theirs` to `other`, as the vertices are looked up in their
// own lists. Stamps are left out: commands equal here may still show changed pixels, which
// Difference checks on its own.
bool DrawList::Same(const DrawList& other, const Command& mine, const Command& theirs) const {
    if (mine.kind != theirs.kind || mine.blend != theirs.blend ||
        !Equal(mine.color, theirs.color) || mine.texture != theirs.texture ||
        !Equal(mine.bounds, theirs.bounds)) {
        return false;
    }
    switch (mine.kind) {
        case Command::Kind::Clear:
            return true;
        case Command::Kind::Fill:
            return Equal(mine.target, theirs.target);
        case Command::Kind::Copy:
            return mine.flip == theirs.flip && mine.angle == theirs.angle &&
                   mine.hasSource == theirs.hasSource && mine.wholeOutput == theirs.wholeOutput &&
                   (!mine.hasSource || Equal(mine.source, theirs.source)) &&
                   Equal(mine.target, theirs.target);
        case Command::Kind::Geometry:
            // The position in the vertex array is not compared, so the same shape still matches
            // when earlier geometry has shifted it. The comparison is by bytes, with the count
            // checked first so that both ranges have the same length.
            return mine.vertexCount == theirs.vertexCount &&
                   std::memcmp(vertices_.data() + mine.firstVertex,
                               other.vertices_.data() + theirs.firstVertex,
                               sizeof(SDL_Vertex) * static_cast<std::size_t>(mine.vertexCount)) ==
                       0;
    }
    return false;
}

// Finds the regions to draw again when going from `before` to `after`: collects the bounds of
// commands that differ, then merges them until they are apart and fit to be used as clips. An
// empty result means that both frames show the same.
std::vector<SDL_Rect> DrawList::Difference(const DrawList& before, const DrawList& after) {
    const SDL_Rect output = after.Output();
    // With another size or no earlier frame there is nothing to compare with, and the whole output
    // is dirty.
    if (before.width_ != after.width_ || before.height_ != after.height_ || before.empty()) {
        return {output};
    }
    const std::vector<Command>& was = before.commands_;
    const std::vector<Command>& now = after.commands_;
    const std::size_t n = was.size();
    const std::size_t m = now.size();
    std::vector<SDL_Rect> dirty;
    const auto add = [&](const SDL_Rect& rect) {
        if (!Empty(rect)) {
            dirty.push_back(rect);
        }
    };
    // A texture drawn into between the frames changed where it says it did, when it is the
    // very next version; otherwise anywhere it shows.
    const auto compareStamps = [&](const Command& old, const Command& fresh) {
        if (old.stamp != fresh.stamp) {
            // From stamp 7 to 8 the changed area covers the difference. From 7 to 9 it describes
            // the last step alone, so the full bounds are taken.
            add(fresh.stamp == old.stamp + 1 ? Within(fresh.changed, fresh.bounds) : fresh.bounds);
        }
    };
    // Outside the commands that differ, both frames drew the same commands in the same order.
    std::size_t prefix = 0;
    while (prefix < n && prefix < m && after.Same(before, now[prefix], was[prefix])) {
        compareStamps(was[prefix], now[prefix]);
        ++prefix;
    }
    std::size_t suffix = 0;
    // The limits keep the suffix from reaching into the prefix. From A, B to A, B, B the prefix
    // takes two commands and leaves no room for a suffix, so the extra B counts as new.
    while (suffix < n - prefix && suffix < m - prefix &&
           after.Same(before, now[m - 1 - suffix], was[n - 1 - suffix])) {
        compareStamps(was[n - 1 - suffix], now[m - 1 - suffix]);
        ++suffix;
    }
    // Where as many commands differ on both sides, they are compared one to one: a moved
    // picture dirties where it was and where it is, not all between.
    if (n == m) {
        for (std::size_t i = prefix; i < n - suffix; ++i) {
            if (after.Same(before, now[i], was[i])) {
                compareStamps(was[i], now[i]);
            } else if (SameFillElsewhere(was[i], now[i])) {
                // The two calls together give the pixels covered by one fill and not the other. A
                // bar that grows from 50 to 60 pixels wide dirties just the last 10.
                AddOutside(was[i].bounds, now[i].bounds, dirty);
                AddOutside(now[i].bounds, was[i].bounds, dirty);
            } else {
                add(was[i].bounds);
                add(now[i].bounds);
            }
        }
    } else {
        // With different counts there is no sure pairing, so all the old places and all the new
        // ones between prefix and suffix are dirty.
        for (std::size_t i = prefix; i < n - suffix; ++i) {
            add(was[i].bounds);
        }
        for (std::size_t i = prefix; i < m - suffix; ++i) {
            add(now[i].bounds);
        }
    }
    // Overlapping rectangles become one, and so does whatever is drawn only whole and
    // reaches into one; past a handful, one rectangle holds them all.
    constexpr std::size_t kMostRegions = 32;
    // Repeats until a pass changes nothing, because a rectangle that has grown may now touch
    // another one or a further whole-only command.
    for (bool merged = true; merged && !dirty.empty();) {
        merged = false;
        for (std::size_t i = 0; i < dirty.size(); ++i) {
            for (const Command& command : now) {
                // A dirty (10, 10, 5, 5) inside a scaled copy with bounds (0, 0, 20, 20) grows to
                // those bounds. The Contains test is what lets the loop end: a command already
                // held causes no further merge.
                if (command.wholeOnly && SDL_HasIntersection(&command.bounds, &dirty[i]) &&
                    !Contains(dirty[i], command.bounds)) {
                    SDL_UnionRect(&dirty[i], &command.bounds, &dirty[i]);
                    merged = true;
                }
            }
            for (std::size_t j = i + 1; j < dirty.size(); ++j) {
                // Regions that overlap would have their shared pixels drawn twice, once under each
                // clip.
                if (SDL_HasIntersection(&dirty[i], &dirty[j]) || Contains(dirty[i], dirty[j])) {
                    SDL_UnionRect(&dirty[i], &dirty[j], &dirty[i]);
                    dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    // The erase has moved the next rectangle into place j, so that place is looked
                    // at again. As j starts at i + 1, stepping back cannot go below zero.
                    --j;
                }
            }
        }
        if (dirty.size() > kMostRegions) {
            for (std::size_t i = 1; i < dirty.size(); ++i) {
                SDL_UnionRect(&dirty[0], &dirty[i], &dirty[0]);
            }
            dirty.resize(1);
            // The joined rectangle may cut through whole-only commands that none of its parts
            // touched, so another pass has to check it.
            merged = true;
        }
    }
    for (SDL_Rect& rect : dirty) {
        rect = Within(rect, output);
    }
    // Empty rectangles can get in through AddOutside, when a fill lies wholly off the output.
    std::erase_if(dirty, [](const SDL_Rect& rect) { return Empty(rect); });
    return dirty;
}

}  // namespace ZoneControl::Frontend::Sdl
