// Brightness, contrast, fade and opacity of a colour raster image.
uniform vec3 input_vector; // brightness and contrast in -1..1, fade in 0..1
uniform vec4 back_color;
uniform bool transparency;
uniform float object_alpha;

vec4 imageColor(vec4 texel)
{
    const float pi = 3.14159265358979323846264;
    // At 1 the angle rounds to just above a right angle, whose negative tangent would invert the image.
    const float maxContrast = 0.9999;

    float brightness = input_vector.x;
    vec4 color = brightness < 0.0 ? texel * (1.0 + brightness) : texel + (1.0 - texel) * brightness;
    color = (color - 0.5) * tan((min(input_vector.y, maxContrast) + 1.0) * pi / 4.0) + 0.5;
    color = color * (1.0 - input_vector.z) + back_color * input_vector.z;
    color.a = transparency ? texel.a * object_alpha : object_alpha;
    return color;
}
