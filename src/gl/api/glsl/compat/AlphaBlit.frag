uniform sampler2D textureSampler;
uniform float opacity;
varying vec2 textureCoord;

void main()
{
    gl_FragColor = texture2D(textureSampler, textureCoord) * vec4(1.0, 1.0, 1.0, opacity);
}
