uniform sampler2D textureSampler;
uniform float opacity;
in vec2 fTexCoord;
out vec4 resultColor;

void main()
{
    resultColor = vec4(1.0, 1.0, 1.0, opacity) * texture(textureSampler, fTexCoord);
}
