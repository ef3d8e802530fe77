// Copies an off-screen buffer with its alpha reduced to covered or not covered.
uniform sampler2D texture1;
in vec2 textureCoord;
out vec4 resultColor;

void main()
{
    vec4 color = texture(texture1, textureCoord);
    resultColor = vec4(color.rgb, color.a > 0.001 ? 1.0 : 0.0);
}
