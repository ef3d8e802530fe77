// A vertex of a parallel projection that lies on the border of the window within the noise of single precision, put
// exactly on it. The same geometry reaches the vertex stage a rounding apart by different roads (from a buffer object
// filled bit by bit, from client arrays, transformed on the CPU). Inside the window the driver's own sub-pixel grid
// absorbs that rounding, but the clipper decides on the border before that grid: there the rounding alone would drop
// an edge or let it light the outermost row of pixels. Only the border is touched, so that geometry moved by whole
// pixels keeps its pixels.
const float kBorderNoise = 1.0 / 1048576.0;

vec4 onClipBorder(vec4 position)
{
    // In perspective the divide by w would round the position again.
    if (position.w != 1.0)
        return position;
    const vec2 border = vec2(1.0);
    position.xy = mix(position.xy, sign(position.xy), lessThan(abs(abs(position.xy) - border), vec2(kBorderNoise)));
    return position;
}
