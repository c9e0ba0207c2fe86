/*
 * Builds a quad command from a centre, a size and an angle, snapping unturned quads to whole
 * pixels.
 */
#include "engine/render/DrawList.h"

#include <cmath>

namespace engine {

DrawList::Command DrawList::Command::CentredQuad(const Texture* texture, Rect source, Vector2 centre, float w,
                                                 float h, float angle) {
    Command cmd;
    cmd.texture = texture;
    cmd.sx = source.x;
    cmd.sy = source.y;
    cmd.sw = source.width;
    cmd.sh = source.height;
    cmd.dx = centre.x - w / 2;
    cmd.dy = centre.y - h / 2;
    cmd.dw = w;
    cmd.dh = h;
    cmd.angle = angle;
    if (std::fabs(angle) < 1e-3f) {
        cmd.angle = 0;
        // Rounds both edges and takes the size from them, so a shared edge rounds alike for both
        // quads: dx 10.4 and dw 5.3 give edges 10 and 16, size 6.
        const float x0 = std::round(cmd.dx), y0 = std::round(cmd.dy);
        cmd.dw = std::round(cmd.dx + cmd.dw) - x0;
        cmd.dh = std::round(cmd.dy + cmd.dh) - y0;
        cmd.dx = x0;
        cmd.dy = y0;
    }
    return cmd;
}

}  // namespace engine
