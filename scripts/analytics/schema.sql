-- The game's analytics in the column store: one row per recorded line of
-- <data>/analytics/events.jsonl (see README, Analytics), inserted by the game's uploader
-- ("kind": "clickhouse"). A batch sent again after a failure or a crash carries the same ids;
-- the table keeps one row per id once its parts are merged, so a query that must count each
-- event once reads it with FINAL (or after OPTIMIZE TABLE ... FINAL).

CREATE DATABASE IF NOT EXISTS sortie;

CREATE TABLE IF NOT EXISTS sortie.events
(
    id         String,             -- the line's random 128-bit id, 32 hex digits
    time       DateTime('UTC'),    -- UTC, whole seconds
    time_ms    UInt16,             -- and its milliseconds
    local_time String,             -- the device's clock with its offset, as written
    install    String,
    session    String,
    version    String,
    platform   String,
    kind       String,             -- session, event, adRevenue, error
    name       String,
    payload    String              -- the event's JSON object as text
)
ENGINE = ReplacingMergeTree()
PARTITION BY toYYYYMM(time)
ORDER BY id;

-- The payload fields of the game's events, one column each (empty or 0 where an event has no
-- such field). Read it with FINAL on the table underneath: SELECT ... FROM sortie.game_events.
CREATE VIEW IF NOT EXISTS sortie.game_events AS
SELECT
    id,
    time,
    time_ms,
    toDate(time) AS day,
    install,
    session,
    version,
    platform,
    name,
    visitParamExtractString(payload, 'MissionName')    AS mission,
    visitParamExtractString(payload, 'GameDifficulty') AS difficulty,
    visitParamExtractString(payload, 'MissionStatus')  AS mission_status,
    visitParamExtractInt(payload, 'DronesUsed')        AS drones_used,
    visitParamExtractInt(payload, 'EnemiesHit')        AS enemies_hit,
    visitParamExtractInt(payload, 'PlayTime')          AS play_time_minutes,
    visitParamExtractString(payload, 'Control')        AS control,
    visitParamExtractFloat(payload, 'CameraAngle')     AS camera_angle,
    visitParamExtractFloat(payload, 'FoV')             AS fov,
    visitParamExtractInt(payload, 'BannerAmount')      AS banner_amount,
    visitParamExtractInt(payload, 'InterstitialAmount') AS interstitial_amount,
    visitParamExtractInt(payload, 'RewardedAmount')    AS rewarded_amount
FROM sortie.events FINAL
WHERE kind = 'event';

-- Ad revenue records: one row per impression, with its amount.
CREATE VIEW IF NOT EXISTS sortie.ad_revenue AS
SELECT
    id,
    time,
    time_ms,
    toDate(time) AS day,
    install,
    name AS ad_type,
    visitParamExtractFloat(payload, 'revenue')       AS revenue,
    visitParamExtractString(payload, 'currency')     AS currency,
    visitParamExtractString(payload, 'adNetwork')    AS ad_network,
    visitParamExtractString(payload, 'placementName') AS placement
FROM sortie.events FINAL
WHERE kind = 'adRevenue';
