# Every platform computes a run's floats alike: no fused multiply-adds, which
# a compiler would place differently for each target, and no fast-math
# (reordered sums, flushed subnormals). Box2D is built with the same flags.
set(SKYQUILL_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)
add_compile_options(${SKYQUILL_FLOAT_FLAGS})
