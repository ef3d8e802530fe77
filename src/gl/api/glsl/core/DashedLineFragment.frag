// As with a fixed-function line stipple, the set bits are drawn and the clear bits are the gaps.
uniform sampler2D patternSampler;
noperspective in float fDashParam;
in vec4 fColor;
out vec4 resultColor;

void main()
{
    if (texture(patternSampler, vec2(fDashParam, 0.0)).r < 0.5)
        discard;
    resultColor = fColor;
}
