#pragma once
// A 4-component vector as a plain record, for storing vectors through the JSON serializer.

namespace norix {

struct Vector4Data {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("X", X);
        v("Y", Y);
        v("Z", Z);
        v("W", W);
    }
};

}  // namespace norix
