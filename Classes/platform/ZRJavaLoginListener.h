#pragma once
// What the Java side's login result asks of the title scene: the title scene
// implements it, and nativeOnLogin calls RunFqLogin on the running scene's
// child of tag 1 when that child is one. Main thread only.

class ZRJavaLoginListener {
public:
    virtual ~ZRJavaLoginListener() = default;
    // Logs in with the player key just delivered by the Java side.
    virtual void RunFqLogin() = 0;
};
