# The clips that the media server publishes: ten seconds each of a moving test picture and a tone, 320x240 at
# 20 frames a second, in the codec pairs that a player's stream may come in. The colours of the picture are
# turned by a hue of its own and the tone has a pitch of its own, so that no two clips look or sound alike.
# Each frame carries its index as a strip of 16 black or white blocks of 20x16 along the top, the most
# significant bit on the left, so a test can tell which frame it decoded (tests/support/clips.h reads it).
# Made the same way on every machine.
find_program(FFMPEG ffmpeg REQUIRED)

set(clips_folder ${PROJECT_BINARY_DIR}/media)
set(strip "drawbox=x=0:y=0:w=320:h=16:color=black:t=fill")
foreach(bit RANGE 15)
    math(EXPR x "(15 - ${bit}) * 20")
    math(EXPR weight "1 << ${bit}")
    string(APPEND strip ",drawbox=x=${x}:y=0:w=20:h=16:color=white:t=fill:enable='mod(floor(n/${weight}),2)'")
endforeach()

# name | video codec options, separated by commas | audio codec | audio sample rate | hue (degrees) | tone (Hz)
set(clips
    "h264_aac|-c:v,libx264,-g,20,-bf,0,-tune,zerolatency|aac|44100|0|440"
    "sorenson_mp3|-c:v,flv,-g,20,-q:v,5|libmp3lame|22050|90|550"
    "h264_speex|-c:v,libx264,-g,20,-bf,0,-tune,zerolatency|libspeex|16000|180|660"
    "sorenson_nellymoser|-c:v,flv,-g,20,-q:v,5|nellymoser|22050|270|880")

set(clip_files)
foreach(clip IN LISTS clips)
    string(REPLACE "|" ";" fields "${clip}")
    list(GET fields 0 name)
    list(GET fields 1 video)
    string(REPLACE "," ";" video "${video}")
    list(GET fields 2 audio)
    list(GET fields 3 rate)
    list(GET fields 4 hue)
    list(GET fields 5 tone)
    set(file ${clips_folder}/${name}.flv)
    # The tone starts 0.1 s late so that the video starts at time 0 in spite of the audio encoder's delay;
    # looping seeks back to the start time, which must be that of a key frame.
    add_custom_command(OUTPUT ${file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${clips_folder}
        COMMAND ${FFMPEG} -nostdin -hide_banner -loglevel error -y
            -f lavfi -i testsrc2=size=320x240:rate=20:duration=10
            -itsoffset 0.1 -f lavfi -i sine=frequency=${tone}:sample_rate=${rate}:duration=9.9
            -vf hue=h=${hue},${strip} ${video} -c:a ${audio} -ac 1
            -threads 1 -fflags +bitexact -flags +bitexact -map_metadata -1 ${file}
        DEPENDS ${CMAKE_CURRENT_LIST_FILE}
        COMMENT "Making the clip ${name}.flv"
        VERBATIM)
    list(APPEND clip_files ${file})
endforeach()
add_custom_target(clips DEPENDS ${clip_files})
