// In a 2D view the draw order is the depth. The projection keeps depths 0 to 1, so geometry beyond the view's clip
// planes is sent just outside that range. rule = (offset, 1 / scale, front clip, back clip).
float drawOrderDepth(float eyeZ, float orderValue, vec4 rule)
{
    const float beyondFront = 1.001;
    const float behindBack = -0.001;
    if (eyeZ < rule.w)
        return behindBack;
    return eyeZ > rule.z ? beyondFront : rule.x + rule.y * orderValue;
}

// Other views lift a vertex towards the eye by its order depth times lift, a move in homogeneous eye coordinates that
// changes its clip depth alone. A zero lift means a 2D view.
vec4 placeAtOrderDepth(vec4 eye, float orderDepth, vec4 lift)
{
    if (lift == vec4(0.0))
        eye.z = orderDepth;
    else
        eye += orderDepth * lift;
    return eye;
}

vec4 placeInDrawOrder(vec4 eye, float orderValue, vec4 rule, vec4 lift)
{
    if (lift == vec4(0.0))
        eye.z = drawOrderDepth(eye.z, orderValue, rule);
    else
        eye += (rule.x + rule.y * orderValue) * lift;
    return eye;
}
