#pragma once
// The renderer-init entry: what the platform's renderer calls when its GL
// surface is created. The first call of the process makes the view and the
// application object and runs it; later calls (the GL context was made
// again) reload drawing state and post "event_come_to_foreground". The JNI
// export and the desktop host both call this. Main thread only.

class ZRApplication;

void ZRRendererInit(int width, int height);
// The application object made by the first call, or null.
ZRApplication* ZRGetApplication();
// Process end: destroys the application object, which releases the services.
void ZRApplicationEnd();
