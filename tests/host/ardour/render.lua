-- Renders two seconds of a -18 dB 1 kHz tone through the plug-in on a track
-- of a new session (dummy audio backend) and exports it to render.wav.
-- args: session folder, "OutputVolume" (normalised) or "off" for no plug-in,
-- the track's channels (1 or 2, default 2), the plug-in's name (default
-- "Quorvel Orbit"; the control runs name the bare pass-through plug-in), and
-- the stage: "" does it all; "create" saves the new session without a
-- render, "export" opens the saved session (the plug-in state it holds is
-- the one restored) and renders it.
local folder = arg[1]
local outVolume = tonumber (arg[2])
local trackChannels = tonumber (arg[3]) or 2
local pluginName = arg[4] or "Quorvel Orbit"
local stage = arg[5] or ""

local tracks, track, gen

local function build ()
  tracks = Session:new_audio_track (trackChannels, 2, nil, 1, "tone", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
  track = tracks:front ()

  gen = ARDOUR.LuaAPI.new_luaproc (Session, "SinGen")
  assert (not gen:isnil (), "no tone generator")
  track:add_processor_by_index (gen, 0, nil, true)

  if outVolume ~= nil then
    local plugin = ARDOUR.LuaAPI.new_plugin (Session, pluginName, ARDOUR.PluginType.VST3, "")
    assert (not plugin:isnil (), pluginName .. " not found")
    track:add_processor_by_index (plugin, 1, nil, true)
    local insert = plugin:to_insert ()
    local vst = insert:plugin (0)
    for i = 0, vst:parameter_count () - 1 do
      if vst:parameter_label (i) == "OutputVolume" then
        ARDOUR.LuaAPI.set_plugin_insert_param (insert, i, outVolume)
      end
    end
  end
end

-- The script's references to the session's objects go before the session:
-- collected after close_session, they would free into a session that is gone.
local function finish ()
  tracks = nil
  track = nil
  gen = nil
  collectgarbage ()
  collectgarbage ()
  close_session ()
end

AudioEngine:set_backend ("None (Dummy)", "", "")
assert (AudioEngine:start (false) == 0, "engine did not start")
if stage == "export" then
  assert (load_session (folder, "render"), "no saved session")
else
  assert (create_session (folder, "render", 48000), "no session")
  build ()
end

if stage == "create" then
  assert (Session:save_state ("", false, false, false, false, false) == 0, "session not saved")
  finish ()
  return
end

local e = Session:simple_export ()
e:set_folder (folder)
e:set_name ("render")
e:set_range (0, 2 * 48000)
e:set_preset ("75969a1c-3133-4694-864b-a1fa50e43348")
assert (e:check_outputs (), "nothing to export")
assert (e:run_export (), "export failed")

e = nil
finish ()
