/*
 * Times an unknown command in batches of 10000 calls, so that reading the clock hardly weighs on
 * the result; a batch of 5000 us gives one sample of 0.5 us per call.
 */
#include "bench/DispatchScene.h"

#include "bench/Samples.h"

namespace {
constexpr int kDispatchBatches = 50;
constexpr int kDispatchCallsPerBatch = 10000;
} // namespace

void MeasureDispatch(BenchScene& scene, ResultWriter& out)
{
    Samples dispatch;
    for (int batch = 0; batch < kDispatchBatches; ++batch) {
        const double start = NowMicroseconds();
        scene.DispatchUnknown(kDispatchCallsPerBatch);
        dispatch.Add((NowMicroseconds() - start) / kDispatchCallsPerBatch);
    }
    out.Add("dispatch", dispatch);
    scene.ForgetReceived();
}
