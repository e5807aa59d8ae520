# Build speed: the platform layer's headers are precompiled once per library
# (and once for all test programs), and the large libraries compile in
# batches of sources (unity builds). ORVISK_FAST_BUILD=OFF compiles every
# source on its own, as an editor or a header-hygiene check wants.
option(ORVISK_FAST_BUILD "Precompiled headers and unity batches" ON)

# The headers nearly every source of ours includes, heaviest first.
set(ORVISK_PCH_HEADERS
  <afxwin.h> <afxext.h> <afxcmn.h> <afxdlgs.h> <afxole.h> <afxpriv.h>
  <afxtempl.h> <afxcoll.h> <algorithm> <vector> <string>)

# orvisk_speed_up(<target> [UNITY <batch size>])
function(orvisk_speed_up target)
  cmake_parse_arguments(S "" "UNITY" "" ${ARGN})
  if(NOT ORVISK_FAST_BUILD)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${ORVISK_PCH_HEADERS})
  if(S_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${S_UNITY})
  endif()
endfunction()

# Programs that CI does not run (demos without a test, benchmarks) are built
# only when named: tools/build.sh <target>... or the "manual" target.
if(NOT TARGET manual)
  add_custom_target(manual)
endif()
function(orvisk_manual_program target)
  set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  add_dependencies(manual ${target})
endfunction()
