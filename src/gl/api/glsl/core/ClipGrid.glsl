// A vertex of a parallel projection on a fine grid of clip space. The same geometry reaches the vertex stage a
// rounding apart by different roads (from a buffer object filled bit by bit, from client arrays, transformed on the
// CPU), and where an edge lies on the border of the window that rounding decides whether the clipper drops the edge
// or lets it light the outermost row of pixels. The step is far finer than a pixel of any window, and far coarser
// than the noise of single precision near the border.
const float kClipGridSteps = 262144.0;

vec4 onClipGrid(vec4 position)
{
    // In perspective the divide by w would round the snapped position again.
    if (position.w != 1.0)
        return position;
    position.xy = round(position.xy * kClipGridSteps) / kClipGridSteps;
    return position;
}
