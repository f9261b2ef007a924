package co.kr.hollowmere.vexmoor;

// The activity's GL renderer: calls the module's renderer-init entry when
// its surface is made.
public class ZRRenderer {
    public native void nativeInit(int width, int height);
}
