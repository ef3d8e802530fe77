noperspective in vec2 capsuleParam;
flat in float capsuleLength;
in vec4 fColor;
out vec4 resultColor;

void main()
{
    compute();
    float beyondEnd = max(max(-capsuleParam.x, capsuleParam.x - capsuleLength), 0.0);
    if (beyondEnd * beyondEnd + capsuleParam.y * capsuleParam.y > 1.0001)
        discard;
    resultColor = fColor;
}
