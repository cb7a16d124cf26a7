#include "engine/render/PictureAtlas.h"

#include <algorithm>

namespace engine {
namespace {

// Room for a match's faces from the start, so the array is rarely made again as they come.
constexpr int kFirstLayers = 8;

}  // namespace

bool PictureAtlas::Joins(const Texture& picture) const {
    if (picture.IsArray() || picture.Repeats() || !picture.Mipmapped()) return false;
    return !texture_ ||
           (picture.Width() == texture_->Width() && picture.Height() == texture_->Height());
}

std::optional<int> PictureAtlas::LayerOf(const std::shared_ptr<const Texture>& picture) {
    if (!picture || !Joins(*picture)) return std::nullopt;
    const auto placed = std::find_if(layers_.begin(), layers_.end(),
                                     [&](const Layer& l) { return l.id == picture->Id(); });
    int layer = static_cast<int>(placed - layers_.begin());
    if (placed == layers_.end()) {
        layer = FreeLayer();
        if (layer < 0) return std::nullopt;
    } else if (placed->version == picture->Version()) {
        return layer;
    }
    if (!texture_) texture_ = Texture::Layered(picture->Width(), picture->Height(), kFirstLayers);
    if (layer >= texture_->Layers()) Grow();
    texture_->WriteLayer(layer, picture->Pixels().data());
    layers_[static_cast<std::size_t>(layer)] = {picture, picture->Id(), picture->Version()};
    return layer;
}

// A layer whose picture is gone, else a new one; -1 when the atlas is full.
int PictureAtlas::FreeLayer() {
    const auto gone = std::find_if(layers_.begin(), layers_.end(),
                                   [](const Layer& l) { return l.picture.expired(); });
    if (gone != layers_.end()) return static_cast<int>(gone - layers_.begin());
    if (static_cast<int>(layers_.size()) >= kMaxLayers) return -1;
    layers_.emplace_back();
    return static_cast<int>(layers_.size()) - 1;
}

// Doubles the layers into a new array; the old one's GPU copy goes once no frame draws it.
void PictureAtlas::Grow() {
    const int layers = std::min(texture_->Layers() * 2, kMaxLayers);
    auto grown = Texture::Layered(texture_->Width(), texture_->Height(), layers);
    const std::size_t layerSize =
        static_cast<std::size_t>(texture_->Width()) * texture_->Height() * 4;
    for (int layer = 0; layer < texture_->Layers(); ++layer)
        grown->WriteLayer(layer, texture_->Pixels().data() + layerSize * layer);
    texture_ = std::move(grown);
}

}  // namespace engine
