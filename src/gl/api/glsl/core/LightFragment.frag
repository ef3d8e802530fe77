INTERPOLATION in vec4 frontColor;
INTERPOLATION in vec4 backColor;
out vec4 resultColor;

void main()
{
    resultColor = gl_FrontFacing ? frontColor : backColor;
}
