/*
 * Rebuilds an ImGui draw list's index and command buffers so that triangles sharing state go out
 * in fewer commands. Cut splits the commands into pieces, Group assigns each piece to a batch by
 * searching back over the batches made so far, and MergeDrawCommands writes the batches' indices
 * out one after another. Vertices stay where they are. Pieces and batches point into the list's
 * old command buffer, so it must not change until the new buffers are complete.
 */
#include "engine/ui/DrawBatches.h"

#include <algorithm>

#include <imgui.h>
#include <imgui_internal.h>

namespace engine {

namespace {

// A run of one command's indices: one widget's part of it.
struct Piece {
    const ImDrawCmd* cmd;
    unsigned offset;
    unsigned count;
};

// A piece's drawn area: its vertices' bounds inside its clip rectangle.
ImRect Covered(const ImDrawList& list, const Piece& piece) {
    // Starts inside out, so the first vertex added sets both corners.
    ImRect box(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (unsigned i = piece.offset; i < piece.offset + piece.count; ++i)
        box.Add(list.VtxBuffer[piece.cmd->VtxOffset + list.IdxBuffer[i]].pos);
    box.ClipWithFull(ImRect(piece.cmd->ClipRect));
    return box;
}

// The comparisons are strict: boxes that only share an edge, such as x from 0 to 10 and from 10 to
// 20, do not overlap.
bool Overlap(const ImRect& a, const ImRect& b) {
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

bool SameState(const ImDrawCmd& a, const ImDrawCmd& b) {
    return !a.UserCallback && !b.UserCallback && a.TextureId == b.TextureId &&
           a.VtxOffset == b.VtxOffset && a.ClipRect.x == b.ClipRect.x &&
           a.ClipRect.y == b.ClipRect.y && a.ClipRect.z == b.ClipRect.z &&
           a.ClipRect.w == b.ClipRect.w;
}

// `boxes` runs parallel to `pieces`, and `bounds` is their union, which lets Covers reject a
// distant batch without testing each box.
struct Batch {
    const ImDrawCmd* state;
    std::vector<Piece> pieces;
    std::vector<ImRect> boxes;
    ImRect bounds;
};

// Whether anything of `batch` lies under `box`; a callback draws who knows what.
bool Covers(const Batch& batch, const ImRect& box) {
    if (batch.state->UserCallback) return true;
    if (!Overlap(batch.bounds, box)) return false;
    return std::any_of(batch.boxes.begin(), batch.boxes.end(),
                       [&](const ImRect& b) { return Overlap(b, box); });
}

// One iterator serves all the commands, so both the cuts and the commands' index offsets must
// increase. A command over indices 0 to 18 with cuts at 6 and 12 gives three pieces of 6.
std::vector<Piece> Cut(const ImDrawList& list, const std::vector<unsigned>& cuts) {
    std::vector<Piece> pieces;
    auto cut = cuts.begin();
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.UserCallback) {
            pieces.push_back({&cmd, cmd.IdxOffset, cmd.ElemCount});
            continue;
        }
        const unsigned end = cmd.IdxOffset + cmd.ElemCount;
        unsigned from = cmd.IdxOffset;
        while (cut != cuts.end() && *cut <= from) ++cut;
        for (; cut != cuts.end() && *cut < end; ++cut) {
            pieces.push_back({&cmd, from, *cut - from});
            from = *cut;
        }
        if (end > from) pieces.push_back({&cmd, from, end - from});
    }
    return pieces;
}

std::vector<Batch> Group(const ImDrawList& list, const std::vector<Piece>& pieces) {
    std::vector<Batch> batches;
    for (const Piece& piece : pieces) {
        if (piece.count == 0 && !piece.cmd->UserCallback) continue;
        const ImRect box = Covered(list, piece);
        Batch* joined = nullptr;
        for (auto it = batches.rbegin(); !piece.cmd->UserCallback && it != batches.rend(); ++it) {
            // State is tested before overlap: a piece may join a matching batch that it covers,
            // since it is appended after that batch's own triangles.
            if (SameState(*it->state, *piece.cmd)) {
                joined = &*it;
                break;
            }
            // Joining anything earlier would draw this piece beneath a batch it must stay above.
            if (Covers(*it, box)) break;
        }
        if (!joined) {
            joined = &batches.emplace_back();
            joined->state = piece.cmd;
            joined->bounds = box;
        }
        joined->pieces.push_back(piece);
        joined->boxes.push_back(box);
        joined->bounds.Add(box);
    }
    return batches;
}

}  // namespace

void MergeDrawCommands(ImDrawList& list, const std::vector<unsigned>& cuts) {
    const std::vector<Batch> batches = Group(list, Cut(list, cuts));
    ImVector<ImDrawIdx> indices;
    indices.reserve(list.IdxBuffer.Size);
    ImVector<ImDrawCmd> commands;
    for (const Batch& batch : batches) {
        ImDrawCmd merged = *batch.state;
        merged.IdxOffset = static_cast<unsigned>(indices.Size);
        for (const Piece& piece : batch.pieces)
            for (unsigned i = piece.offset; i < piece.offset + piece.count; ++i)
                indices.push_back(list.IdxBuffer[i]);
        merged.ElemCount = static_cast<unsigned>(indices.Size) - merged.IdxOffset;
        commands.push_back(merged);
    }
    list.IdxBuffer.swap(indices);
    list.CmdBuffer.swap(commands);
    // The swap left the write pointer in the old storage, which is freed on return.
    list._IdxWritePtr = list.IdxBuffer.Data + list.IdxBuffer.Size;
    // Whatever is drawn next starts a command of its own.
    list.AddDrawCmd();
}

}  // namespace engine
