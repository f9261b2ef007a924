package co.kr.hollowmere.vexmoor;

// The Facebook plug-in as the JNI bridge test needs it: static methods that
// answer known values and record each call into the activity's record, and
// the module's natives. getAccessToken is left out on purpose.
public class FacebookConnectPlugin {
    public static void login(int kind, String permissions) {
        ZRMain.record("login", kind, permissions);
    }

    public static void logout(int kind) {
        ZRMain.record("logout", kind);
    }

    public static String getStatus(int kind) {
        ZRMain.record("getStatus", kind);
        return "OPENED";
    }

    public static void share(String text) {
        ZRMain.record("share", text);
    }

    public static void sendInvite(String text) {
        ZRMain.record("sendInvite", text);
    }

    public static native void nativeFBInvite(int result);
    public static native void nativeFBShare(int result);
    public static native void nativeCallback(String text);
}
