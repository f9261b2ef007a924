package co.kr.hollowmere.vexmoor;

import java.util.ArrayList;
import java.util.List;

// The activity as the JNI bridge test needs it: static methods that answer
// known values and record each call, the module's natives, and the web view
// on the activity object. Some methods the module looks up are left out on
// purpose (cppGetDeviceModel, removeWebView), and cppGetScreenHeight has
// another signature, so that the module must give its default results.
// Loading the class loads the module named by the system property zr.module.
public class ZRMain {
    static {
        String module = System.getProperty("zr.module");
        if (module != null)
            System.load(module);
    }

    private static final List<String> calls = new ArrayList<>();
    private static final ZRMain activity = new ZRMain();

    public static String storage = "";
    public static String pushToken = "push-token-77";

    static void record(String name, Object... args) {
        StringBuilder s = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; ++i)
            s.append(i == 0 ? "" : ",").append(args[i]);
        calls.add(s.append(')').toString());
    }

    // The calls since the last take, each ending in "\n".
    public static String takeCalls() {
        StringBuilder s = new StringBuilder();
        for (String c : calls)
            s.append(c).append('\n');
        calls.clear();
        return s.toString();
    }

    public static void cppOpenURL(String url) {
        record("cppOpenURL", url);
        if (url.startsWith("bad:"))
            throw new IllegalStateException("no browser for " + url);
    }

    public static String cppGetExternalStorage() {
        record("cppGetExternalStorage");
        return storage;
    }

    public static void cppDeleteDirectory(String path) {
        record("cppDeleteDirectory", path);
    }

    public static String cppGetUDID() {
        record("cppGetUDID");
        return "0123456789abcdef0123456789abcdef";
    }

    public static String cppGetPushToken() {
        record("cppGetPushToken");
        return pushToken;
    }

    public static int cppGetScreenWidth() {
        record("cppGetScreenWidth");
        return 1080;
    }

    // Not the "()I" the module asks for.
    public static long cppGetScreenHeight() {
        record("cppGetScreenHeight");
        return 1920;
    }

    public static void cppBuyItem(String productId) {
        record("cppBuyItem", productId);
    }

    public static void AF_SetAppUserId(String key) {
        record("AF_SetAppUserId", key);
    }

    public static void AF_SetPurchase(String data) {
        record("AF_SetPurchase", data);
    }

    public static void showMessageBox(String title, String text) {
        record("showMessageBox", title, text);
    }

    public static Object getJavaActivity() {
        return activity;
    }

    public void displayWebView(int x, int y, int w, int h) {
        record("displayWebView", x, y, w, h);
    }

    public void updateURL(String url) {
        record("updateURL", url);
    }

    public static native void nativeCppFunc();
    public static native void nativeGetFriends(String friends, String appFriends);
    public static native void nativeOnLogin(String userId);
    public static native void nativeOnBuyItem(int result, String purchase);
    public static native void nativeLogout(int result);
    public static native void nativeSendMessage(int result);
    public static native void nativeSendLinkMessage(int result);
    public static native void nativeSendInviteMessage(int result);
}
