noperspective in vec2 roundParam;
flat in float capsuleLength;
in vec4 fColor;
out vec4 resultColor;

void main()
{
    compute();
    float beyondEnd = max(max(-roundParam.x, roundParam.x - capsuleLength), 0.0);
    if (beyondEnd * beyondEnd + roundParam.y * roundParam.y > 1.0001)
        discard;
    resultColor = fColor;
}
