#include "platform/TileLayer.h"

#include <algorithm>
#include <climits>

#include "platform/Scene.h"

namespace Platform {
namespace {

// Enough for a frame's worth of moves; a bigger change redraws everything anyway.
constexpr std::size_t kRememberedChanges = 128;
// The least a side of the dense block grows by.
constexpr int kGrowSlack = 4;

bool Empty(const CellBounds& area) {
    return area.width() <= 0 || area.height() <= 0;
}

}  // namespace

void TileLayer::Changed(CellBounds area) {
    NextChange().area = area;
}

void TileLayer::ChangedCell(CellPos cell) {
    // Written field by field into the list: a whole bounds built on the stack and copied
    // stalls on the copy, and this runs for every cell a match sets.
    CellBounds& area = NextChange().area;
    area.min.x = cell.x;
    area.min.y = cell.y;
    area.min.z = 0;
    area.max.x = cell.x + 1;
    area.max.y = cell.y + 1;
    area.max.z = 1;
}

TileLayer::Change& TileLayer::NextChange() {
    ++version_;
    // Cells set outside a frame that changes anything else still get drawn.
    if (Scene* owner = scene()) {
        owner->MarkChanged();
    }
    if (changes_.size() >= kRememberedChanges) {
        const std::size_t drop = kRememberedChanges / 2;
        forgotten_ = changes_[drop - 1].version;
        changes_.erase(changes_.begin(), changes_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    Change& change = changes_.emplace_back();
    change.version = version_;
    return change;
}

bool TileLayer::ChangedSince(std::uint64_t since, CellBounds& changed) const {
    changed = CellBounds{};
    if (since < forgotten_ || since > version_) {
        return false;
    }
    bool any = false;
    for (auto it = changes_.rbegin(); it != changes_.rend() && it->version > since; ++it) {
        if (Empty(it->area)) {
            continue;
        }
        if (!any) {
            changed = it->area;
            any = true;
            continue;
        }
        changed.min.x = std::min(changed.min.x, it->area.min.x);
        changed.min.y = std::min(changed.min.y, it->area.min.y);
        changed.max.x = std::max(changed.max.x, it->area.max.x);
        changed.max.y = std::max(changed.max.y, it->area.max.y);
    }
    return true;
}

TileRef TileLayer::GetTile(CellPos cell) const {
    if (cell.z != 0) {
        auto it = layered_.find(cell);
        return it == layered_.end() ? nullptr : it->second;
    }
    const int x = cell.x - originX_;
    const int y = cell.y - originY_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return nullptr;
    }
    return cells_[static_cast<std::size_t>(y * width_ + x)];
}

void TileLayer::Grow(CellPos cell) {
    if (width_ == 0) {
        originX_ = cell.x;
        originY_ = cell.y;
        width_ = 1;
        height_ = 1;
        cells_.assign(1, nullptr);
        return;
    }
    // A side that has to grow grows by some slack too, so a layer filled cell by cell (a
    // board drawn row by row) copies its block a few times, not once per row or column. The
    // slack holds nothing, so no reader sees it.
    const int slackX = std::max(kGrowSlack, width_ / 2);
    const int slackY = std::max(kGrowSlack, height_ / 2);
    const int minX = cell.x < originX_ ? cell.x - slackX : originX_;
    const int minY = cell.y < originY_ ? cell.y - slackY : originY_;
    const int maxX = cell.x >= originX_ + width_ ? cell.x + 1 + slackX : originX_ + width_;
    const int maxY = cell.y >= originY_ + height_ ? cell.y + 1 + slackY : originY_ + height_;
    const int newWidth = maxX - minX;
    const int newHeight = maxY - minY;
    std::vector<TileRef> grown(static_cast<std::size_t>(newWidth * newHeight), nullptr);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const int gx = originX_ + x - minX;
            const int gy = originY_ + y - minY;
            grown[static_cast<std::size_t>(gy * newWidth + gx)] =
                cells_[static_cast<std::size_t>(y * width_ + x)];
        }
    }
    cells_ = std::move(grown);
    originX_ = minX;
    originY_ = minY;
    width_ = newWidth;
    height_ = newHeight;
}

void TileLayer::SetTile(CellPos cell, TileRef tile) {
    if (cell.z != 0) {
        auto it = layered_.find(cell);
        const bool had = it != layered_.end();
        if (tile) {
            layered_[cell] = tile;
            used_ += had ? 0 : 1;
        } else if (had) {
            layered_.erase(it);
            --used_;
        }
        ChangedCell(cell);
        return;
    }
    int x = cell.x - originX_;
    int y = cell.y - originY_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        if (!tile) {
            return;  // clearing a cell that was never set
        }
        Grow(cell);
        x = cell.x - originX_;
        y = cell.y - originY_;
    }
    TileRef& slot = cells_[static_cast<std::size_t>(y * width_ + x)];
    if (slot == tile) {
        return;
    }
    if (!slot) {
        ++used_;
    } else if (!tile) {
        --used_;
    }
    slot = tile;
    ChangedCell(cell);
}

void TileLayer::FillArea(const CellBounds& area, TileRef tile) {
    if (Empty(area)) {
        return;
    }
    if (tile) {
        for (CellPos corner : {area.min, CellPos{area.max.x - 1, area.max.y - 1, 0}}) {
            if (corner.x < originX_ || corner.y < originY_ || corner.x >= originX_ + width_ ||
                corner.y >= originY_ + height_) {
                Grow(corner);
            }
        }
    }
    bool changed = false;
    for (int y = area.min.y; y < area.max.y; ++y) {
        for (int x = area.min.x; x < area.max.x; ++x) {
            const int bx = x - originX_;
            const int by = y - originY_;
            if (bx < 0 || by < 0 || bx >= width_ || by >= height_) {
                continue;  // clearing a cell that was never set
            }
            TileRef& slot = cells_[static_cast<std::size_t>(by * width_ + bx)];
            if (slot == tile) {
                continue;
            }
            if (!slot) {
                ++used_;
            } else if (!tile) {
                --used_;
            }
            slot = tile;
            changed = true;
        }
    }
    if (changed) {
        Changed(CellBounds{{area.min.x, area.min.y, 0}, {area.max.x, area.max.y, 1}});
    }
}

void TileLayer::ClearAllTiles() {
    const CellBounds area = GetUsedBounds();
    std::fill(cells_.begin(), cells_.end(), nullptr);
    layered_.clear();
    used_ = 0;
    Changed(area);
}

void TileLayer::color(Color value) {
    if (!(color_ == value)) {
        color_ = value;
        Changed(GetUsedBounds());
    }
}

CellBounds TileLayer::GetUsedBounds() const {
    if (used_ == 0) {
        return CellBounds{};
    }
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    ForEachTile([&](CellPos cell, TileRef) {
        minX = std::min(minX, cell.x);
        minY = std::min(minY, cell.y);
        maxX = std::max(maxX, cell.x + 1);
        maxY = std::max(maxY, cell.y + 1);
    });
    return CellBounds{{minX, minY, 0}, {maxX, maxY, 1}};
}

}  // namespace Platform
