import { palette } from '../look/palette';
import { textStyle } from '../look/textStyle';
import { useScreenState } from '../screenContext';
import { practiceBanner, sampleDataBanner } from '../../texts';

/**
 * A strip over the page for sample or practice data; the flags change only its words. It stands
 * beside the page's main part as a landmark of its own, so no text is outside every landmark.
 */
export function DemoBanner() {
  const { data } = useScreenState();
  if (!data.demo && !data.practice) return null;
  return (
    <aside
      style={{
        backgroundColor: palette.bannerCream,
        padding: 7,
        textAlign: 'center',
        flexShrink: 0,
        ...textStyle(12, palette.bannerInk),
      }}
    >
      <span role="note">{data.demo ? sampleDataBanner : practiceBanner}</span>
    </aside>
  );
}
