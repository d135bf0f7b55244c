#include "platform/TileLayer.h"

#include <algorithm>
#include <climits>

namespace Platform {
namespace {

// Enough for a frame's worth of moves; a bigger change redraws everything anyway.
constexpr std::size_t kRememberedChanges = 128;

CellBounds CellAt(CellPos cell) {
    return {{cell.x, cell.y, 0}, {cell.x + 1, cell.y + 1, 1}};
}

bool Empty(const CellBounds& area) {
    return area.width() <= 0 || area.height() <= 0;
}

}  // namespace

void TileLayer::Changed(CellBounds area) {
    ++version_;
    if (changes_.size() >= kRememberedChanges) {
        const std::size_t drop = kRememberedChanges / 2;
        forgotten_ = changes_[drop - 1].version;
        changes_.erase(changes_.begin(), changes_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    changes_.push_back({version_, area});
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
    const int minX = std::min(originX_, cell.x);
    const int minY = std::min(originY_, cell.y);
    const int maxX = std::max(originX_ + width_, cell.x + 1);
    const int maxY = std::max(originY_ + height_, cell.y + 1);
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
        Changed(CellAt(cell));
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
    Changed(CellAt(cell));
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
