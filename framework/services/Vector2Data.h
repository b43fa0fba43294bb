#pragma once
// A 2-component vector as a plain record, for storing vectors through the JSON serializer.

namespace norix {

struct Vector2Data {
    float X = 0.0f;
    float Y = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("X", X);
        v("Y", Y);
    }
};

}  // namespace norix
