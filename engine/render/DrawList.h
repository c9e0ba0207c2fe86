#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rgba8.h"

namespace engine {

class Texture;

// One frame's drawing, in screen pixels with the origin at the top left, in painter's order. Built by
// the RenderSystem from the scene and handed to the RenderDevice.
struct DrawList {
    struct ClipRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Vertex {
        float x = 0, y = 0;
        Rgba8 color;
        float u = 0, v = 0;  // 0..1 over the whole texture
    };
    struct Command {
        enum class Kind : uint8_t { Quad, Triangles };
        Kind kind = Kind::Quad;
        const Texture* texture = nullptr;  // none: a solid colour
        // Quad: part of the texture (pixels), destination rectangle before rotation, rotation in degrees
        // clockwise on screen about the destination's centre, flips.
        float sx = 0, sy = 0, sw = 0, sh = 0;
        float dx = 0, dy = 0, dw = 0, dh = 0;
        float angle = 0;
        bool flipX = false, flipY = false;
        Rgba8 color;
        int clip = -1;  // index into clips, -1: none
        // Triangles: a range of vertices, three per triangle.
        uint32_t firstVertex = 0, vertexCount = 0;

        // A quad of `source` drawn w x h pixels about the screen point `centre`, turned `angle` degrees.
        // Unturned quads get whole-pixel edges, so tiles and the pieces of a sliced image meet without
        // seams.
        static Command CentredQuad(const Texture* texture, Rect source, Vector2 centre, float w, float h,
                                   float angle);
    };

    Rgba8 clearColor{0, 0, 0, 255};
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    std::vector<ClipRect> clips;

    void Clear() {
        commands.clear();
        vertices.clear();
        clips.clear();
    }
    int AddClip(ClipRect r) {
        clips.push_back(r);
        return static_cast<int>(clips.size()) - 1;
    }
};

}  // namespace engine
