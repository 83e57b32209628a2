-- The claims of outbox rows that gammu-smsd-sql.conf makes every daemon record; tmail reads
-- them to tell which SMS may have been sent twice. Load it as the daemons' role, after the
-- daemon's own schema.
CREATE TABLE velotext_claims (
  "ID" integer NOT NULL,
  "PhoneID" text NOT NULL,
  "ClaimedAt" timestamp(0) WITHOUT time zone NOT NULL DEFAULT LOCALTIMESTAMP(0)
);
CREATE INDEX velotext_claims_id ON velotext_claims ("ID");
