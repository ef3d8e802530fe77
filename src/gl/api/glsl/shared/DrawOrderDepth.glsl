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
