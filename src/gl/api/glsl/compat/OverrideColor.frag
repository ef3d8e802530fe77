uniform vec4 overrideColor;

void main()
{
    gl_FragColor = overrideColor;
}
